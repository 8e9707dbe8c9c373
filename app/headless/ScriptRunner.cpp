#include "ScriptRunner.h"

#include <algorithm>
#include <chrono>
#include <string>

int ScriptRunner::Run(std::istream& commands, ScriptedPlay& play, OnError onError) {
  std::string line;
  while (std::getline(commands, line)) {
    if (play.Execute(line) == ScriptedPlay::Result::Error && onError == OnError::Stop) {
      play.Abandon();
      return SCRIPTERROR;
    }
  }
  play.Finish();
  return 0;
}

int ScriptRunner::RunTerminal(std::istream& commands, ScriptedPlay& play) {
  using Clock = std::chrono::steady_clock;
  play.Execute("start");
  play.PrintStatus();
  auto last = Clock::now();
  std::string line;
  while (std::getline(commands, line)) {
    const auto now = Clock::now();
    const double waited = std::chrono::duration<double>(now - last).count();
    play.PassTime(std::min(waited, MAXCATCHUPSECONDS));
    if (play.Execute(line) != ScriptedPlay::Result::Blank) play.PrintStatus();
    last = Clock::now();
  }
  play.Finish();
  return 0;
}
