// Every manager of the game dropped at once, so that the next use of each builds it afresh over
// the services installed now (a temporary store, a manual clock). For tests and benchmarks that
// start each case from nothing; only while no scene that uses them is running.
#pragma once

void resetGameManagers();
