// The picture and scene viewer's data: the pictures of the two galleries,
// the scripts of the scene list, the click spots and the thumbnail grids.
#pragma once

#include <array>
#include <string_view>

namespace engine::screens {

// A click spot; its edges belong to nothing (all bounds exclusive).
struct Spot {
  int left, right, top, bottom;
  constexpr bool Contains(int x, int y) const { return left < x && x < right && top < y && y < bottom; }
};

// The cells of a screen, numbered from 1 left to right, top to bottom.
struct Grid {
  int columns, cells;
  int left, top;      // of cell 1
  int stepX, stepY;   // from one cell to the next
  int width, height;  // of a cell
  // The first cell that holds the point; 0 for none.
  constexpr int CellAt(int x, int y) const {
    for (int i = 0; i < cells; ++i) {
      const int cellLeft = i % columns * stepX + left, cellTop = i / columns * stepY + top;
      if (Spot{cellLeft, cellLeft + width, cellTop, cellTop + height}.Contains(x, y)) return i + 1;
    }
    return 0;
  }
};

inline constexpr Grid kFirstGalleryGrid{4, 8, 80, 90, 130, 182, 130, 132};
inline constexpr Grid kSecondGalleryGrid{4, 12, 16, 72, 156, 116, 145, 112};
inline constexpr Grid kSceneGrid{3, 27, 29, 71, 195, 44, 188, 40};

inline constexpr int kPages = 5;

// The galleries' spots, tried in this order.
enum class Button { Exit, PreviousPage, NextPage };
struct ViewerButton {
  Spot spot;
  Button button;
};
inline constexpr std::array<ViewerButton, 3> viewerButtons{{
    {{512, 604, 14, 44}, Button::Exit},
    {{490, 546, 436, 470}, Button::PreviousPage},
    {{552, 606, 436, 470}, Button::NextPage},
}};
inline constexpr Spot kSceneExit{512, 604, 16, 54};

// Eight a page, cells 1 to 8 of each page in turn.
inline constexpr std::array<std::string_view, 40> galleryPictures1{
    "A200", "A201", "A202", "A203", "A204", "A205", "A205", "A206",  //
    "A207", "A208", "A209", "A210", "A211", "A212", "A213", "A214",  //
    "A215", "A216", "A217", "A217", "A218", "A219", "A220", "A221",  //
    "A222", "A223", "A224", "A225", "A226", "A227", "A228", "A229",  //
    "A230", "A231", "A232", "A233", "A236", "A235", "A235", "A234",
};

// Twelve a page; the last page has eight.
inline constexpr std::array<std::string_view, 56> galleryPictures2{
    "A001", "A002", "A003", "A004", "A005", "A006", "A007", "A008", "A009", "A013", "A014", "A017",  //
    "A022", "A024", "A025", "A026", "A028", "A029", "A030", "A031", "A033", "A034", "A035", "A036",  //
    "A037", "A038", "A039", "A040", "A041", "A043", "A044", "A045", "A046", "A047", "A048", "A050",  //
    "A051", "A052", "A053", "A054", "A056", "A058", "A059", "A060", "A061", "A062", "A063", "A064",  //
    "A065", "A066", "A067", "A118", "A018", "A068", "A057", "A072",
};

// The scene of each cell of the scene list; cells 14 and 15 have none.
inline constexpr std::array<std::string_view, 27> sceneScripts{
    "H2_B_A", "H2_k_A", "H2_D_A", "H2_M_A", "H2_F_A", "H2_G_A",            //
    "H2_A_A", "H2_L_A", "H2_E_A", "H2_H_A", "H2_O_A", "H2_J_A", "H2_N_A",  //
    "",       "",                                                          //
    "H2_c_M", "H2_A_M", "H2_J_m", "H2_H_M", "H2_E_M", "H2_g_m",            //
    "H2_K_M", "H2_D_M", "H2_M_m", "H2_F_M", "H2_P_M", "H2_N_m",
};

}  // namespace engine::screens
