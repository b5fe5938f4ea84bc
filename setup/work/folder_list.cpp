// Folder listings with FindFirstFileW, which matches names without regard
// to case as the simulator's file system does, and sees every name: one
// with letters outside the ANSI code page, which this program and the
// simulator (an ANSI program) cannot open, is listed apart.
#include "setup/work/folder_list.h"

#include <windows.h>

#include <algorithm>

namespace {

std::wstring Wide(const std::string& text)
{
    const int count = MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, nullptr, 0);
    std::wstring wide(count > 0 ? size_t(count) : 1, L'\0');
    if (count > 0)
        MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, &wide[0], count);
    wide.resize(wide.size() - 1);
    return wide;
}

// The name in the ANSI code page, as the ...A functions would give it
// ("??-52"); false when that is not the name itself. No best fit: "Я" made
// "R" would name another folder.
bool AnsiName(const wchar_t* name, std::string* ansi)
{
    BOOL guessed = FALSE;
    const int count = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, name, -1, nullptr, 0, nullptr, &guessed);
    std::string text(count > 0 ? size_t(count) : 1, '\0');
    if (count > 0)
        WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, name, -1, &text[0], count, nullptr, &guessed);
    text.resize(text.size() - 1);
    *ansi = text;
    return count > 0 && !guessed;
}

void SortNames(std::vector<std::string>& names)
{
    // Listings come in the file system's order; sorted, output is the same everywhere.
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return lstrcmpiA(a.c_str(), b.c_str()) < 0;
    });
}

} // namespace

FolderListing ListFolder(const std::string& folder, const char* pattern, bool folders)
{
    FolderListing listing;
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW(Wide(JoinPath(folder, pattern)).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return listing;
    do {
        const std::wstring name = found.cFileName;
        const bool isFolder = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        if (name == L"." || name == L".." || isFolder != folders)
            continue;
        std::string ansi;
        (AnsiName(name.c_str(), &ansi) ? listing.names : listing.unspellable).push_back(ansi);
    } while (FindNextFileW(search, &found));
    FindClose(search);
    SortNames(listing.names);
    SortNames(listing.unspellable);
    return listing;
}

std::vector<std::string> FolderEntries(const std::string& folder, const char* pattern, bool folders)
{
    return ListFolder(folder, pattern, folders).names;
}

bool NameCannotBeSpelled(const std::string& path, std::string* named)
{
    // Each part of the path that holds a "?" (which no name this PC spells
    // holds), looked for as a pattern, where "?" stands for the lost letter.
    std::string sofar;
    size_t begin = 0;
    while (begin <= path.size()) {
        const size_t end = std::min(path.find_first_of("\\/", begin), path.size());
        const std::string part = path.substr(begin, end - begin);
        const std::string parent = sofar;
        sofar = begin == 0 ? part : sofar + path[begin - 1] + part;
        if (part.find('?') != std::string::npos) {
            for (const bool folders : {true, false}) {
                for (const std::string& name : ListFolder(parent, part.c_str(), folders).unspellable) {
                    if (lstrcmpiA(name.c_str(), part.c_str()) == 0) {
                        *named = sofar;
                        return true;
                    }
                }
            }
        }
        begin = end + 1;
    }
    return false;
}

namespace {

// Letters alone, lower case: "Cessna 172" and "cessna172" are one name.
std::string Folded(const std::string& name)
{
    std::string folded;
    for (char c : name)
        if (c != ' ')
            folded += char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return folded;
}

size_t EditDistance(const std::string& a, const std::string& b)
{
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j)
        row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            const size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

}  // namespace

std::vector<std::string> NearNames(const std::string& path)
{
    // The first part of the path that is not there, and the folder it was looked for in.
    std::string folder;
    std::string missing;
    size_t at = 0;
    while (at <= path.size()) {
        const size_t end = path.find_first_of("\\/", at);
        const std::string part = path.substr(at, end == std::string::npos ? std::string::npos : end - at);
        // A path from the root or a drive ("\\Sim", "C:\\Sim") keeps its root.
        const bool root = at == 0 && (part.empty() || part.back() == ':');
        const std::string here = root ? path.substr(0, part.size() + 1) : JoinPath(folder, part);
        if (!part.empty() && !IsFolder(here) && !IsFile(here)) {
            missing = part;
            break;
        }
        folder = here;
        if (end == std::string::npos)
            break;
        at = end + 1;
    }
    if (missing.empty() || (!folder.empty() && !IsFolder(folder)))
        return {};
    // Near: at most a third of its letters changed (rounded up), and two at least.
    const std::string wanted = Folded(missing);
    const size_t most = std::max<size_t>(2, (wanted.size() + 2) / 3);
    std::vector<std::pair<size_t, std::string>> found;
    for (const std::string& name : FolderEntries(folder, "*", true)) {
        const size_t distance = EditDistance(wanted, Folded(name));
        if (distance <= most)
            found.push_back({distance, name});
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> names;
    for (size_t i = 0; i < found.size() && i < 3; ++i)
        names.push_back(found[i].second);
    return names;
}
