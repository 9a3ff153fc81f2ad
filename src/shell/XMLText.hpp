// Writing an XML file as text, element by element, and reading elements back
// one at a time through a current attribute list.
//
// Writer, in calling order: XMLBeginFile, then per element XMLOpenElement,
// XMLAddAttribute..., XMLEndAttributes, XMLCloseElement, and XMLFinishFile.
// The text is kept in memory until XMLFinishFile, which writes it through a
// temporary file and a rename, so a failed write leaves the old file intact.
// IDs and attribute values are escaped (& < "); tags and names are written
// as they are.
//
// Reader: XMLSetReadFile, then per element XMLSelectNode or
// XMLSelectNodeCached and any number of XMLGetValue, and XMLEndRead.
//
// The functions share static state and are not re-entrant.
#pragma once

#include <string>

// Starts a new text holding only the header and remembers the target.
// Returns 1, or 0 for an empty file name; whether the file can be written
// shows at XMLFinishFile.
int XMLBeginFile(const std::string& file, const std::string& header);
// "\n\t<" tag ">" "\n\t<" tag "Info ID=\"" id "\" "
void XMLOpenElement(const std::string& tag, const std::string& id);
// name "=\"" value "\" "
void XMLAddAttribute(const std::string& name, const std::string& value);
// "/>"
void XMLEndAttributes();
// "\n\t</" tag ">"
void XMLCloseElement(const std::string& tag);
// Writes the text, a line feed and the closing text to the file named at
// XMLBeginFile. 1 when the file was written; 0, leaving any old file as it
// was, when it could not be (or no file was begun). The text is kept until
// the next XMLBeginFile.
int XMLFinishFile(const std::string& closing);

// The file the reader functions read; returns 1.
int XMLSetReadFile(const std::string& file);
// Replaces the current attribute list with the element of that ID in the
// read file (none when not found).
void XMLSelectNode(const std::string& id);
// The same through the cached read, which keeps the file loaded.
void XMLSelectNodeCached(const std::string& id);
// The value of the attribute in the current list; "" when there is no list
// or no such attribute.
std::string XMLGetValue(const std::string& name);
// Drops the current attribute list. The argument is not used.
void XMLEndRead(const std::string& unused);

// No text begun, no read file, no current list: as at the start of a process.
void ResetXMLText();
