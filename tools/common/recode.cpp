/*
 * Converts a text with one iconv call into a buffer sized for the worst case.
 */
#include "common/recode.h"

#include <iconv.h>

bool recode(const char* to, const char* from, const std::string& text, std::string& out) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  std::string in = text;
  // Four bytes a character is the most UTF-8 needs.
  out.assign(in.size() * 4 + 1, '\0');
  char* inp = in.data();
  char* outp = out.data();
  std::size_t inleft = in.size(), outleft = out.size();
  const bool ok = iconv(cd, &inp, &inleft, &outp, &outleft) != static_cast<std::size_t>(-1);
  iconv_close(cd);
  // Cuts the unused tail; after a failed conversion, out keeps the part converted before the stop.
  out.resize(out.size() - outleft);
  return ok && inleft == 0;
}
