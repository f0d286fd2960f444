#include "services/files/dos_names.h"
#include "services/runtime.h"
#include "services/somnara_services.h"

namespace somnara {

// Never fails: a bad name or a missing directory simply finds nothing.
std::int16_t G_EXIST(std::string_view file_name) { return find_dos_file(svc().working_dir, file_name) ? -1 : 0; }

}  // namespace somnara
