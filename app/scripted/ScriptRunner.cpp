#include "ScriptRunner.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iostream>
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

int ScriptRunner::RunScript(const std::string& script, ScriptedPlay& play) {
  if (script == "-") return Run(std::cin, play, OnError::GoOn);
  std::ifstream file(script);
  if (!file) {
    std::cerr << "Cannot read the script " << script << "\n";
    return 1;
  }
  return Run(file, play, OnError::Stop);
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
