#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "AdSdk.h"
#include "GameScene.h"
#include "KeyValueStore.h"

// The `print` lines of a running game, each a fixed plain form:
//   board I: a token per cell: # hidden, N? empty, N! selected, N=L filled with letter L
//            (N the letter's number; N* a cell in the look the game never sets)
//   solution I: each cell's letter, # for a hidden cell
//   keys: L:common|green|empty per key in keyboard order, /x after a key that cannot be pressed
//   screens: the active screens and pop-ups in a fixed order
//   hearts: N minutes: M
//   level: THEME NUMBER LANGUAGE mistakes K (NUMBER "none" when no level asset was found)
//   store: "KEY" = VALUE, one line per key in key order, strings quoted and ints bare
//   tutorial: step N, or tutorial: none
//   ads: initialized|uninitialized banner S interstitial S rewarded S, where S is shown (on
//        screen), loaded (ready to show) or none
//   texts: a line text: PATH "TEXT" per label shown (active, not empty), in drawing order, leaving
//   out the
//         cells' and keys' own labels; PATH is the label's screen or pop-up, its parent when that
//         is another object, and its own name ("WinScreen/Frame/Phrase", "MenuScreen/Title");
//         TEXT is UTF-8 with " and \ escaped by \ and a line break written as \n
// The transcript writes every line as one line: a letter, stored value or text that holds a line
// break or another control character shows it escaped (platform::OneLine).
// For a person at a terminal, BoardGrid writes each board line under a "cells:" line that puts
// the position of every cell above its token, as `tap cell N` names it, leaving out the lines
// that are hidden from end to end.
class StatePrinter {
 public:
  StatePrinter(const GameScene& game, const platform::IKeyValueStore& store,
               const platform::AdSdk::Status& ads);

  // The lines of one subject ("board", "keys", ...); nothing for an unknown subject.
  std::optional<std::vector<std::string>> Print(std::string_view subject) const;
  std::vector<std::string> BoardGrid() const;

 private:
  using Printer = std::vector<std::string> (StatePrinter::*)() const;
  static const std::vector<std::pair<std::string_view, Printer>>& Printers();

  std::vector<std::string> Board() const;
  std::vector<std::string> Solution() const;
  std::vector<std::string> Keys() const;
  std::vector<std::string> Screens() const;
  std::vector<std::string> Hearts() const;
  std::vector<std::string> Level() const;
  std::vector<std::string> Store() const;
  std::vector<std::string> Tutorial() const;
  std::vector<std::string> Ads() const;
  std::vector<std::string> Texts() const;

  const GameScene& _game;
  const platform::IKeyValueStore& _store;
  platform::AdSdk::Status _ads;
};
