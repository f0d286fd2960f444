#include "main/localized_files.h"

#include "services/somnara_services.h"
#include "services/text/translation.h"

namespace somnara {

std::string localized_file(const std::string& path) {
  if (current_language() != Language::English) return path;
  // A twin that is missing leaves the German file in its place, as a
  // missing text leaves the German text.
  std::string english = "EN\\" + path;
  return G_EXIST(english) != 0 ? english : path;
}

}  // namespace somnara
