// The root class of widgets, screens and game objects: keeps the creation
// record, opens every derived class's virtual table with the settings-section
// operations, and raises the program's errors.
#pragma once

#include "shell/Exception.hpp"
#include "shell/ObjectInfo.hpp"

#include <string>

class SystemObject;
class Resource;

class Object {
public:
    // Only the root object of start-up passes a system object and a cache;
    // every other constructor passes null twice.
    explicit Object(ObjectInfo info, SystemObject* system = nullptr, Resource* resource = nullptr);
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Settings sections: each loader reads its own section from the settings
    // file (the name passed in is not used) and returns 1 when the element
    // was found; each saver writes the section's existing attributes back.
    virtual int LoadScreenModeInfo(std::string section);
    virtual int SaveScreenModeInfo();
    virtual int LoadAudioModeInfo(std::string section);
    virtual int SaveAudioModeInfo();
    virtual int LoadControllerInfo(std::string section);
    virtual int SaveControllerInfo();
    virtual int LoadGameInfo(std::string section);
    virtual int SaveGameInfo();
    virtual int LoadGameLoadInfo(std::string section);
    virtual int SaveGameLoadInfo();
    // 1 while the last save of the section failed: until a save of it
    // succeeds, its loader reads the values that were to be saved, so a
    // re-initialisation keeps them for the rest of the run.
    static int IsSectionUnsaved(const std::string& section);
    // Forgets the failed saves, as at the start of a process.
    static void ForgetUnsavedSections();

    // Property text; in Object both do nothing and return 1.
    virtual int SaveProperties();
    virtual int LoadProperties();
    // Rebuilds a widget whose re-create flag is set; nothing in Object.
    virtual void Update();

    virtual ~Object();

    ObjectInfo GetInfo() const { return info_; }

    static SystemObject* GetSystem();
    static Resource* GetResource();
    // Forgets the two process-wide pointers (shutdown deletes their objects):
    // one of them, or both as at the start of a process.
    static void ForgetSystem();
    static void ForgetResource();
    static void ForgetRoots();

    // Empties the XML store's cached file name; returns 1.
    static int ResetXMLCache();

    // Queues an error record built from this object's record and the
    // suffixes, then throws Exception. Never returns.
    [[noreturn]] void ThrowError(std::string nameSuffix, std::string typeSuffix, std::string functionSuffix,
                                 std::string text) const;

private:
    ObjectInfo info_;
};
