#include "rewards/QuestManager.h"

#include "core/CallTrace.h"

QuestManager::QuestManager() { traceCall("QuestManager::QuestManager"); }

void QuestManager::nextDay() { traceCall("QuestManager::nextDay"); }

void QuestManager::update(float) {}
