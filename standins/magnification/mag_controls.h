// What tests tell the Magnification stand-in through the environment, and
// the record file it writes.
#pragma once

#include <stdint.h>

#include <string>

namespace mag_standin {

// Appends one line to the file named by LUMORA_MAG_RECORD, when one is named.
void Record(const std::string& line);

// The image the magnifier hands to its callback.
struct ImageChoice {
  bool solid = false;
  uint32_t colour = 0;  // BGRA word, for a solid image
};
ImageChoice ChosenImage();

// Where the pixels sit in the buffer handed to the callback: `offset` bytes
// before the first row, `row_padding` bytes after each row.
struct ImageLayout {
  uint32_t offset = 0;
  uint32_t row_padding = 0;
};
ImageLayout ChosenLayout();

// True when this MagSetWindowFilterList call is to fail.
bool ShouldFailFilterCall();

}  // namespace mag_standin
