#include "platform/host/colors.h"

#include <array>
#include <cmath>

namespace {

struct Rgb {
  int red = 0, green = 0, blue = 0;
};

// The published 256-colour palette. 1 to 9 are named colours; 10 to 249 are 24
// hues 15 degrees apart, each in five brightnesses (255, 204, 153, 127 and 76 of
// 255), every brightness once saturated and once half way to white; 250 to 255 a
// grey ramp. Index 0 (by block) has no colour of its own.
constexpr int kShades[5] = {255, 204, 153, 127, 76};
constexpr int kGreys[6] = {51, 91, 132, 173, 214, 255};

// A channel of a saturated hue: full within 60 degrees of the channel's own hue,
// falling in quarter steps to none at 120 degrees.
int HueChannel(int hue, int channelHue) {
  int distance = (hue - channelHue + 24) % 24;
  if (distance > 12) distance = 24 - distance;
  static constexpr int kFalloff[] = {255, 255, 255, 255, 255, 191, 127, 63};
  return distance < 8 ? kFalloff[distance] : 0;
}

std::array<Rgb, 256> BuildPalette() {
  std::array<Rgb, 256> palette{};
  const Rgb named[] = {{255, 0, 0},     {255, 255, 0},   {0, 255, 0},     {0, 255, 255}, {0, 0, 255},
                       {255, 0, 255},   {255, 255, 255}, {128, 128, 128}, {192, 192, 192}};
  for (int i = 0; i < 9; ++i) palette[i + 1] = named[i];
  for (int index = 10; index < 250; ++index) {
    const int hue = (index - 10) / 10, step = (index - 10) % 10;
    const int shade = kShades[step / 2];
    auto channel = [&](int channelHue) {
      int c = HueChannel(hue, channelHue);
      if (step % 2) c = (c + 255) / 2;
      return static_cast<int>(std::lround(c * shade / 255.0));
    };
    palette[index] = {channel(0), channel(8), channel(16)};
  }
  for (int i = 0; i < 6; ++i) palette[250 + i] = {kGreys[i], kGreys[i], kGreys[i]};
  return palette;
}

const std::array<Rgb, 256>& Palette() {
  static const std::array<Rgb, 256> palette = BuildPalette();
  return palette;
}

}  // namespace

bool HostColor::setColorIndex(int index) {
  if (index < 0 || index > 256) return false;
  method_ = index == 0 ? Method::ByBlock : index == 256 ? Method::ByLayer : Method::ByIndex;
  index_ = index;
  book_.clear();
  name_.clear();
  if (method_ == Method::ByIndex) {
    const Rgb& rgb = Palette()[index];
    red_ = static_cast<std::uint8_t>(rgb.red);
    green_ = static_cast<std::uint8_t>(rgb.green);
    blue_ = static_cast<std::uint8_t>(rgb.blue);
  }
  return true;
}

void HostColor::setRGB(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  method_ = Method::ByColor;
  red_ = red, green_ = green, blue_ = blue;
  index_ = AcCmEntityColor::lookUpACI(red, green, blue);
  book_.clear();
  name_.clear();
}

void HostColor::setNames(HostStringView colorName, HostStringView bookName) {
  name_ = colorName;
  book_ = bookName;
}

std::uint8_t AcCmEntityColor::lookUpACI(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  int best = 1;
  long bestDistance = -1;
  for (int index = 1; index < 256; ++index) {
    const Rgb& c = Palette()[index];
    const long dr = c.red - red, dg = c.green - green, db = c.blue - blue;
    const long distance = dr * dr + dg * dg + db * db;
    if (bestDistance < 0 || distance < bestDistance) best = index, bestDistance = distance;
  }
  return static_cast<std::uint8_t>(best);
}
