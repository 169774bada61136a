#include "io/path_resolver.h"

#include <algorithm>
#include <filesystem>

#include "io/file_io.h"
#include "io/native_path.h"
#include "io/text_encoding.h"

namespace fs = std::filesystem;

namespace tarmaq {

namespace {

// Calls f(entry, name) for each entry of a folder; none when it cannot be listed.
template <class F>
void For_Each_Entry(const std::string& folder, F f) {
    std::error_code ec;
    fs::directory_iterator it(Native_Path(folder.empty() ? "." : folder), ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        // A name the code page cannot spell cannot be opened by the program either.
        std::optional<std::string> name = Path_Text(it->path().filename());
        if (name) f(*it, *name);
    }
}

// The name with a-z as A-Z, the only letters the program folds.
std::string Upper_Ascii(std::string name) {
    for (char& c : name)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    return name;
}

#ifndef _WIN32
// Names of the entries of a folder; empty when it cannot be listed.
std::vector<std::string> Folder_Entries(const std::string& folder) {
    std::vector<std::string> names;
    For_Each_Entry(folder, [&](const fs::directory_entry&, std::string& name) { names.push_back(std::move(name)); });
    return names;
}

bool Entry_Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(Native_Path(path), ec));
}

std::string Join(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    if (folder == "/") return "/" + name;
    return folder + "/" + name;
}

// The entry of folder whose name equals wanted ignoring case; exact spelling
// first, then the first match in byte order.
std::optional<std::string> Find_Entry(const std::string& folder, const std::string& wanted) {
    if (Entry_Exists(Join(folder, wanted))) return wanted;
    // Of all the spellings of a name, the one in capitals comes first in byte
    // order; the simulator spells most of its files so, and finding it this
    // way spares listing the folder.
    std::string upper = Upper_Ascii(wanted);
    if (upper != wanted && Entry_Exists(Join(folder, upper))) return upper;
    std::optional<std::string> best;
    for (const std::string& name : Folder_Entries(folder))
        if (Equal_Ignoring_Case(name, wanted) && (!best || name < *best)) best = name;
    return best;
}
#endif

}  // namespace

std::optional<std::string> Resolve_Path(const std::string& path) {
    if (path.empty()) return std::nullopt;
    std::error_code ec;
#ifdef _WIN32
    if (fs::exists(Native_Path(path), ec)) return path;
    return std::nullopt;
#else
    std::string rest = path;
    std::replace(rest.begin(), rest.end(), '\\', '/');
    std::string real;  // empty: the current folder
    size_t i = 0;
    bool has_drive = rest.size() >= 2 && rest[1] == ':' &&
                     ((rest[0] >= 'a' && rest[0] <= 'z') || (rest[0] >= 'A' && rest[0] <= 'Z'));
    if (has_drive) {
        real = "/";
        i = 2;
    } else if (rest[0] == '/') {
        real = "/";
    }
    while (i <= rest.size()) {
        size_t slash = rest.find('/', i);
        if (slash == std::string::npos) slash = rest.size();
        std::string component = rest.substr(i, slash - i);
        i = slash + 1;
        if (component.empty() || component == ".") continue;
        if (component == "..") {
            real = Join(real, "..");
            continue;
        }
        auto found = Find_Entry(real, component);
        if (!found) return std::nullopt;
        real = Join(real, *found);
    }
    if (real.empty()) real = ".";
    if (!fs::exists(Native_Path(real), ec)) return std::nullopt;
    return real;
#endif
}

bool Path_Exists(const std::string& path) { return Resolve_Path(path).has_value(); }

bool Folder_Exists(const std::string& path) {
    auto real = Resolve_Path(path);
    std::error_code ec;
    return real && fs::is_directory(Native_Path(*real), ec);
}

std::optional<std::vector<uint8_t>> Read_Resolved_File(const std::string& path) {
    auto real = Resolve_Path(path);
    if (!real) return std::nullopt;
    return Read_Whole_File(*real);
}

std::vector<std::string> List_Bgl_Files(const std::string& folder) {
    std::vector<std::string> files;
    auto real = Resolve_Path(folder);
    if (!real) return files;
    static constexpr std::string_view kExtension = ".bgl";
    For_Each_Entry(*real, [&](const fs::directory_entry& entry, std::string& name) {
        if (name.size() < kExtension.size() ||
            !Equal_Ignoring_Case(std::string_view(name).substr(name.size() - kExtension.size()), kExtension))
            return;
        // The type the listing gives, looked up only for links and where the
        // system does not tell.
        std::error_code ec;
        if (entry.is_regular_file(ec)) files.push_back(std::move(name));
    });
    // NTFS orders names by their upper-case form.
    std::vector<std::pair<std::string, std::string>> keyed;
    for (std::string& name : files) keyed.emplace_back(Upper_Ascii(name), std::move(name));
    std::sort(keyed.begin(), keyed.end());
    files.clear();
    for (auto& entry : keyed) files.push_back(std::move(entry.second));
    return files;
}

}  // namespace tarmaq
