// The reader's modes beside the original's skip mode: fast skip, which
// passes read pages at once; auto-advance, which turns pages by itself after
// the voice and a pause; the message window hidden for a look at the
// picture; a page shown whole at a click. With the text lines read so far
// and the options they follow.
#pragma once

#include <cstdint>

#include "formats/read_text_file.h"
#include "formats/reader_options.h"

namespace engine {

struct ReaderState {
  bool fastSkip = false;
  bool autoAdvance = false;
  // When the voice of the page waiting for auto-advance was last heard
  // (or the wait began); -1 before.
  int64_t autoAdvanceSince = -1;
  bool windowHidden = false;
  // A click while the page was typed: the rest of it comes at once.
  bool pageAtOnce = false;
  // Characters drawn on the page so far, for the auto-advance pause.
  int32_t pageCharacters = 0;
  formats::ReaderOptions options;
  formats::ReadText readText;
  // The record as the file last held it, so an unchanged record is not
  // written again.
  formats::ReadText readTextStored;
  bool writeFaultSaid = false;
};

}  // namespace engine
