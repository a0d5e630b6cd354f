// The file-open dialog, drawn by our own code: the files of one folder of
// the game, a page at a time. A click on a name chooses it; "キャンセル" (or
// the window's close box) cancels. The back end shows it in a window of its
// own and runs it modally.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/game_files.h"
#include "formats/interface_texts.h"
#include "render/surface.h"

namespace host {

// The dialog's words (UTF-8), handed in by whoever opens it.
struct FileDialogTexts {
  std::string caption, filesOf, filesEnd, noFiles, previous, next, cancel;
};
// The words as `say` gives each text of the engine's; the originals by default.
FileDialogTexts FileDialogTextsOf(
    const std::function<std::string_view(formats::EngineText)>& say = formats::Original);

class FileDialog {
 public:
  static constexpr int kWidth = 360, kHeight = 316;
  static constexpr int kRowsPerPage = 12;

  // `folder` is an engine path in the game folder ("txt").
  FileDialog(const base::GameFiles& files, std::string_view folder,
             FileDialogTexts texts = FileDialogTextsOf());

  // The folder's files, by name without regard to case (Shift-JIS).
  const std::vector<std::string>& Names() const { return names_; }
  void Draw(render::Surface& picture) const;
  // The pointer moved to (x, y); true when the dialog looks different now.
  bool Hover(int x, int y);
  // A left press at (x, y).
  void Press(int x, int y);

  bool Done() const { return done_; }
  // The chosen file as an engine path ("txt\NAME"); nullopt when cancelled.
  const std::optional<std::string>& Answer() const { return answer_; }

 private:
  enum class Part { None, Row, Previous, Next, Cancel };
  struct Hit {
    Part part = Part::None;
    int row = 0;
    bool operator==(const Hit&) const = default;
  };
  Hit HitAt(int x, int y) const;
  int Pages() const;
  void DrawButton(render::Surface& picture, Part part, const std::string& label, bool enabled) const;

  FileDialogTexts texts_;
  std::string folder_;
  std::vector<std::string> names_;
  int page_ = 0;
  Hit hover_;
  bool done_ = false;
  std::optional<std::string> answer_;
};

}  // namespace host
