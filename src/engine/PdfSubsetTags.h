#pragma once

class QIODevice;

namespace koru::engine {

// Copies a PDF file as the toolkit writes it from `source` to `target`, giving each embedded
// font subset the tag PDF tools recognise subsets by: six capital letters and a plus sign
// before the font's name ("ABCDEF+LiberationSans"), in the font, its descendant and its
// descriptor alike. The tag is derived from the font's name and the glyphs it carries, so the
// same document always gets the same tags. Only the font dictionaries change; the objects
// after them move and the cross-reference table is written again for the new places.
// A file laid out otherwise than expected is copied unchanged. Throws std::runtime_error
// when reading or writing fails.
void copyWithSubsetTags(QIODevice& source, QIODevice& target);

}  // namespace koru::engine
