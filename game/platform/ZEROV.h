// ZEROV: the log-in record sent to the maker's web service once per start of the process.
// This version sends nothing yet; the record and its answer arrive with the device services.
#pragma once

class ZEROV {
public:
    static ZEROV* getInstance();
    static void resetInstance();  // tests

    void logIn();

private:
    ZEROV() = default;
};
