#include "services/files/dos_spelling.h"

#include <iconv.h>

#include <algorithm>

namespace somnara {
namespace {

// One direction of the conversion. Codes without a counterpart give
// nothing, so such a name matches nothing.
class NameConverter {
 public:
  NameConverter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~NameConverter() {
    if (available()) iconv_close(cd_);
  }
  NameConverter(const NameConverter&) = delete;
  NameConverter& operator=(const NameConverter&) = delete;

  std::optional<std::string> operator()(std::string_view in) const {
    // Plain ASCII is spelled the same both ways; most names are, and a
    // folder of thousands is converted name by name.
    const bool ascii = std::none_of(in.begin(), in.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    if (ascii) return std::string(in);
    if (!available()) return std::nullopt;
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);  // fresh shift state
    std::string src(in);
    std::string out(src.size() * 4 + 4, '\0');
    char* inp = src.data();
    char* outp = out.data();
    std::size_t inleft = src.size(), outleft = out.size();
    if (iconv(cd_, &inp, &inleft, &outp, &outleft) == static_cast<std::size_t>(-1)) return std::nullopt;
    out.resize(out.size() - outleft);
    return out;
  }

 private:
  bool available() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
  iconv_t cd_;
};

}  // namespace

std::optional<std::string> dos_spelling(std::string_view host_name) {
  static const NameConverter convert("CP1252", "UTF-8");
  return convert(host_name);
}

std::optional<std::string> host_spelling(std::string_view dos_name) {
  static const NameConverter convert("UTF-8", "CP1252");
  return convert(dos_name);
}

}  // namespace somnara
