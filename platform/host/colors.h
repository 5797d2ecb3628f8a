#pragma once

#include <cstdint>
#include <string>

#include "platform/host/text.h"

// Host colours: by layer, by block, an index of the 256-colour palette, or a true
// colour (red, green, blue), which may carry the names of a colour-book colour.
class HOST_API HostColor {
 public:
  enum class Method { ByLayer, ByBlock, ByIndex, ByColor };

  // A new colour is by layer.
  HostColor() = default;

  Method method() const { return method_; }
  bool isByLayer() const { return method_ == Method::ByLayer; }
  bool isByBlock() const { return method_ == Method::ByBlock; }
  bool isByIndex() const { return method_ == Method::ByIndex; }
  // 0 for by block, 256 for by layer, the palette index of an index colour, the
  // nearest palette index of a true colour.
  int colorIndex() const { return index_; }
  std::uint8_t red() const { return red_; }
  std::uint8_t green() const { return green_; }
  std::uint8_t blue() const { return blue_; }
  const HostString& bookName() const { return book_; }
  const HostString& colorName() const { return name_; }

  // 0 makes the colour by block, 256 by layer, 1 to 255 an index colour; any
  // other index is refused and leaves the colour as it was.
  bool setColorIndex(int index);
  void setRGB(std::uint8_t red, std::uint8_t green, std::uint8_t blue);
  // A colour-book colour: a true colour with the book's and the colour's names.
  void setNames(HostStringView colorName, HostStringView bookName);

 private:
  Method method_ = Method::ByLayer;
  int index_ = 256;
  std::uint8_t red_ = 0, green_ = 0, blue_ = 0;
  HostString book_, name_;
};

struct HOST_API AcCmEntityColor {
  // The palette index 1 to 255 nearest (Euclidean distance in red, green and
  // blue) to the colour; the lowest index of equally near ones.
  static std::uint8_t lookUpACI(std::uint8_t red, std::uint8_t green, std::uint8_t blue);
};

// The host's colour dialog opened on `color`, with the tabs selected by `tabs`
// (1 index colours, 2 true colours, 4 colour books), the BYLAYER and BYBLOCK
// choices only when allowMetaColor, and currentLayerColor as the colour shown for
// the current layer. Answers true and sets `color` when the user confirms a
// colour; false when the user cancels.
HOST_API bool acedSetColorDialogTrueColor(HostColor& color, bool allowMetaColor, const HostColor& currentLayerColor,
                                          int tabs = 7);
