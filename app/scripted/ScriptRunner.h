#pragma once

#include <istream>
#include <string>

#include "ScriptedPlay.h"

// Feeds a play its commands from a stream, one line at a time, each answered before the next is
// read, so that a program can drive the game through a pipe.
class ScriptRunner {
 public:
  static constexpr int SCRIPTERROR = 2;
  // Real time between two commands of a person, run as frames up to this many seconds.
  static constexpr double MAXCATCHUPSECONDS = 5.0;

  enum class OnError { Stop, GoOn };

  // Returns the exit status: SCRIPTERROR when a script stopped at a failed command, else 0. A
  // game still running at the end of the commands is quit.
  static int Run(std::istream& commands, ScriptedPlay& play, OnError onError);
  // The script file, stopping at its first error, or "-": standard input, going on after errors.
  // A file that cannot be read is said on standard error, with status 1.
  static int RunScript(const std::string& script, ScriptedPlay& play);
  // A person at a terminal: the game starts at once, the real time before each command passes
  // as frames, and every command is followed by the status of ScriptedPlay::PrintStatus.
  static int RunTerminal(std::istream& commands, ScriptedPlay& play);
};
