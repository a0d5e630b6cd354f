// The floor map's places and the scripts its buttons and the move menu load
// by name.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "formats/interface_texts.h"

namespace engine::screens {

// Its text is one of the engine's own, drawn in its font.
struct MapButton {
  formats::EngineText text;
  int x, y;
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
    {0, 13, {formats::EngineText::kPowerRoom, 290, 120}, "DEN"},
    {1, 14, {formats::EngineText::kRestaurant, 290, 40}, "RST"},
    {1, 13, {formats::EngineText::kLobby, 290, 120}, "ROB"},
    {2, 14, {formats::EngineText::kGym, 290, 40}, "GYM"},
    {2, 13, {formats::EngineText::kPool, 290, 120}, "POO"},
    {10, 13, {formats::EngineText::kBar, 290, 120}, "BAR"},
}};

// The collect button's script, also loaded first by every button of the map.
inline constexpr std::string_view kCollectScript = "IVE";
inline constexpr std::string_view kFloorScript = "KAI";
inline constexpr std::string_view kLiftScript = "ERE";
inline constexpr std::string_view kRestRoomScript = "KYU";

}  // namespace engine::screens
