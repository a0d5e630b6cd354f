// The floor map's places and the scripts its buttons and the move menu load
// by name.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace engine::screens {

struct MapButton {
  const char* text;  // UTF-8; drawn in code page 932
  int x, y;
  int fontHeight;
};

// The places of the four floors that have them, each in the place of button
// 13 or 14 of the right-hand column.
struct Place {
  int32_t floor;
  int button;
  MapButton look;
  std::string_view script;
};
inline constexpr std::array<Place, 6> kPlaces{{
    {0, 13, {" 発電室", 290, 120, 24}, "DEN"},
    {1, 14, {" レストラン", 290, 40, 16}, "RST"},
    {1, 13, {" ロビー", 290, 120, 24}, "ROB"},
    {2, 14, {"　ジム", 290, 40, 24}, "GYM"},
    {2, 13, {" プール", 290, 120, 24}, "POO"},
    {10, 13, {"　バー", 290, 120, 24}, "BAR"},
}};

// The collect button's script, also loaded first by every button of the map.
inline constexpr std::string_view kCollectScript = "IVE";
inline constexpr std::string_view kFloorScript = "KAI";
inline constexpr std::string_view kLiftScript = "ERE";
inline constexpr std::string_view kRestRoomScript = "KYU";

}  // namespace engine::screens
