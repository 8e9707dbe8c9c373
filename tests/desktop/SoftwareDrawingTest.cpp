// Which machines the window draws on in software: those whose OpenGL could only be the processor.

#include <gtest/gtest.h>

#include <fstream>

#include "SoftwareDrawing.h"
#include "TempFolder.h"

namespace {

TEST(SoftwareDrawingTest, OnlyAMachineWithoutAGraphicsDeviceHasNone) {
  struct Case {
    const char* what;
    std::vector<const char*> files;  // under the machine's /dev
    bool none;
  };
  const Case cases[] = {
      {"no dri folder", {}, true},
      {"an empty dri folder", {"dri/"}, true},
      {"a dri folder of other nodes", {"dri/by-path/"}, true},
      {"a render node", {"dri/renderD128"}, false},
      {"a card only", {"dri/card0"}, false},
      {"an NVIDIA device", {"nvidia0"}, false},
  };
  for (const Case& one : cases) {
    TempFolder devices;
    for (const std::string file : one.files) {
      const auto path = devices.Path() / file;
      if (file.back() == '/') {
        std::filesystem::create_directories(path);
      } else {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream{path};
      }
    }
    EXPECT_EQ(SoftwareDrawing::NoGraphicsDevice(devices.Path()), one.none) << one.what;
  }
}

TEST(SoftwareDrawingTest, MesasProcessorRasterizersAreSoftwareAndCardsAreNot) {
  const std::pair<const char*, bool> names[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Software Rasterizer", true},
      {"Mesa DRI swrast", true},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
      {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
      {"virgl (Mesa Intel(R) Xe Graphics)", false},
      {"", false},
  };
  for (const auto& [name, software] : names)
    EXPECT_EQ(SoftwareDrawing::IsSoftwareOpenGl(name), software) << name;
}

}  // namespace
