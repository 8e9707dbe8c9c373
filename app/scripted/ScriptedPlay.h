#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Clock.h"
#include "ScriptedSession.h"

class StatePrinter;

// Plays the game from commands, one line at a time, and writes what happens to a transcript:
// "> COMMAND" (when echoing), then "log: TEXT" and "event: TEXT" lines as the game writes them,
// then what the command prints, then "ok" or "error: WHY". Blank and comment lines write nothing.
// Each start writes "seed: N" first, the seed of its random draws, so that a run that took its
// seed from the system's entropy can be played again with `seed N`.
// Game time moves only in frames of 1/60 s: `run` runs them, and a tap or an ad control runs one
// after acting, so that its effect shows at once.
class ScriptedPlay {
 public:
  enum class Result { Ok, Error, Blank };

  struct Options {
    std::filesystem::path dataDirectory;
    // A script's wall clock moves only with the frames and `away`, and its system language is
    // set by `system-language`; otherwise the game runs on the system clock and the environment's
    // language.
    bool scriptedClock = true;
    bool echo = true;
    // A window's renderer, made for each start; none: frames are drawn nowhere.
    ScriptedSession::RendererMaker renderer = {};
    // Writes the last drawn frame to the file for `screenshot FILE`; an error text, or empty.
    std::function<std::string(const std::string& file)> screenshot = {};
    // The random seed until a `seed` command sets one; none: a seed from the system's entropy.
    std::optional<std::uint64_t> seed = std::nullopt;
  };

  // The wall clock of a script that sets none.
  static constexpr platform::CivilDateTime DEFAULTCLOCK{2026, 1, 1, 12, 0, 0};

  ScriptedPlay(std::ostream& transcript, Options options);
  // A game still running goes without writing more.
  ~ScriptedPlay();
  ScriptedPlay(const ScriptedPlay&) = delete;
  ScriptedPlay& operator=(const ScriptedPlay&) = delete;

  Result Execute(std::string_view line);
  // The end of the commands: a game still running is quit, as `quit` does.
  void Finish();
  // The end after a failed command: a game still running is quit without writing more.
  void Abandon();
  // Game time that passed outside the commands, in frames; a scripted clock stays where it is.
  void PassTime(double seconds);
  // Screens, hearts, level and the board under its cell positions, for a person playing at a
  // terminal, then the texts that are new or changed since the last status.
  void PrintStatus();
  bool IsRunning() const { return _session.IsRunning(); }

 private:
  using Words = std::span<const std::string>;
  using Handler = std::string (ScriptedPlay::*)(Words);
  enum class Needs { Setup, Game, Stopped, Started };
  struct Command {
    std::string_view name;
    Needs needs;
    Handler handler;
  };
  static const std::vector<Command>& Commands();
  std::string Dispatch(Words words);
  std::string Check(Needs needs, std::string_view name) const;

  std::string Seed(Words words);
  std::string SystemLanguage(Words words);
  std::string ClockSetting(Words words);
  std::string StoreSetting(Words words);
  std::string Start(Words words);
  std::string Run(Words words);
  std::string Tap(Words words);
  std::string Focus(Words words);
  std::string Away(Words words);
  std::string Quit(Words words);
  std::string Restart(Words words);
  std::string Print(Words words);
  std::string AdsNetwork(Words words);
  std::string AdOnScreen(Words words);
  std::string Screenshot(Words words);

  void WriteLine(std::string_view line);
  bool PrintSubject(std::string_view subject);
  StatePrinter Printer();

  std::ostream& _out;
  Options _options;
  ScriptedSession _session;
  ScriptedSession::Setup _setup;
  bool _everStarted = false;
  bool _muted = false;
  std::vector<std::string> _shownTexts;  // the texts of the last status
};
