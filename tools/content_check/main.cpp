// content_check [CONTENT FOLDER]: checks every theme's card data and level asset of the folder
// (the build's content/ by default) and prints one line per broken rule, then a summary. Exits
// with 1 when a rule is broken.
#include <cstdio>
#include <filesystem>
#include <string>

#include "Assets.h"
#include "ContentCheck.h"
#include "GameContent.h"

int main(int argc, char** argv) {
  if (argc > 2) {
    std::fprintf(stderr, "usage: content_check [CONTENT FOLDER]\n");
    return 2;
  }
  const std::filesystem::path root = argc == 2 ? argv[1] : GameContentDirectory();
  ContentCheck check(root);
  const std::vector<std::string> broken = check.Run();
  for (const std::string& line : broken) std::printf("%s\n", line.c_str());
  std::printf("content_check: %s: themes checked: %d, levels checked: %d, broken rules: %zu\n",
              root.generic_string().c_str(), check.ThemesChecked(), check.LevelsChecked(),
              broken.size());
  return broken.empty() ? 0 : 1;
}
