// The XML store: reads the attributes of the element whose "ID" has a given
// value, writes new values into the attributes that element already has,
// and keeps the table of path aliases that expands the game's file names.
//
// All state is shared by every XMLFile: one cached document (kept loaded by
// ReadCached between calls), the name of what it holds, and the alias table,
// whose first entry is always "$CurrentDir".
#pragma once

#include "shell/AttributeList.hpp"
#include "shell/XPathInfo.hpp"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

class XMLFile {
public:
    XMLFile() = default;
    virtual ~XMLFile() = default;

    // The attributes of the first element in document order whose "ID"
    // equals id; null when the file cannot be loaded, no element has that
    // ID, or the element has no attributes. Leaves no document loaded.
    static std::unique_ptr<AttributeList> Read(const std::string& file, const std::string& id);
    // The same, keeping the document loaded: once a file is loaded, later
    // calls answer from it whatever file they name, until ResetCache, a
    // failed lookup, or an operation that releases the document.
    static std::unique_ptr<AttributeList> ReadCached(const std::string& file, const std::string& id);
    // Sets every attribute of the element with that ID to the list's value
    // for its name ("" when the list lacks it; unchanged with a null list)
    // and saves the file through a temporary file and a rename. 1 on
    // success; 0, leaving the file as it was, when the file cannot be
    // loaded, no element has that ID, or the save fails.
    static int Write(const std::string& file, const std::string& id, const AttributeList* list);
    // Read, change and write in one trip: loads the file once, hands the
    // attributes of the element with that ID to change, writes what change
    // left into the element's attributes as Write does and saves the file
    // through a temporary file and a rename; written then sees the list that
    // was saved. 1 on success; 0, leaving the file as it was, when the file
    // cannot be loaded, no element has that ID, change returns false or the
    // save fails. Leaves no document loaded, as Read.
    static int Update(const std::string& file, const std::string& id,
                      const std::function<bool(AttributeList&)>& change,
                      const std::function<void(const AttributeList&)>& written = nullptr);

    // Replaces each backslash-separated piece by its alias's path and joins
    // the pieces without separators.
    static std::string ExpandPath(const std::string& path);
    // The path of the first alias named exactly piece (when not empty),
    // else the piece itself.
    static std::string ResolveAlias(const std::string& piece);

    // Rebuilds the alias table: "$CurrentDir" first, then every "XPathInfo"
    // element of the file. 0 when the file cannot be loaded or a path_type
    // is unknown (the table is then cleared entirely).
    static int LoadPathInfo(const std::string& file);
    // Appends the entry; null is ignored.
    static void AddPathInfo(std::unique_ptr<XPathInfo> info);
    static void ClearPathInfo();
    static std::size_t PathInfoCount();
    // Entry number index of the alias table; null past the end.
    static const XPathInfo* PathInfoAt(std::size_t index);

    // When something is at the path that does not load (a file cut short,
    // garbled or not readable, or a link to one; a folder, a pipe, a device,
    // a socket), renames it to file + ".unreadable" (or ".unreadable.1",
    // ...; nothing is replaced), so that writing a new file loses nothing.
    // Any other link stays. 0 when what does not load stays where it is; 1
    // otherwise.
    static int SetAsideIfUnreadable(const std::string& file);
    // Makes a file that a later Update needs: when nothing is at the path, or
    // a file, a folder, a pipe, a device or a socket is there that does not
    // load (and is neither read-only nor reached through a symbolic link;
    // those are left as they are), the latter is set aside as
    // SetAsideIfUnreadable does and text is written in its place. 1 when the
    // file loads or was written anew.
    static int RemakeIfUnreadable(const std::string& file, const std::string& text);

    // Empties the cached name, so the next ReadCached loads its file again.
    static void ResetCache();
    // Releases the cached document, then clears the alias table.
    static void Shutdown();
    // No document, no cached name, no alias: as at the start of a process.
    static void ResetStore();
};
