// The root object and error raising. The settings-section operations live in
// SettingsSections.cpp.
#include "shell/Object.hpp"

namespace {
SystemObject* systemObject = nullptr;
Resource* resourceCache = nullptr;
} // namespace

Object::Object(ObjectInfo info, SystemObject* system, Resource* resource)
    : info_(std::move(info))
{
    if (system)
        systemObject = system;
    if (resource)
        resourceCache = resource;
}

Object::~Object() = default;

int Object::SaveProperties()
{
    return Object::LoadProperties();
}

int Object::LoadProperties()
{
    return 1;
}

void Object::Update()
{
    DoNothing();
}

SystemObject* Object::GetSystem()
{
    return systemObject;
}

Resource* Object::GetResource()
{
    return resourceCache;
}

void Object::ForgetSystem()
{
    systemObject = nullptr;
}

void Object::ForgetResource()
{
    resourceCache = nullptr;
}

void Object::ThrowError(std::string nameSuffix, std::string typeSuffix, std::string functionSuffix,
                        std::string text) const
{
    const ObjectInfo record = GetInfo();
    ErrorInfo error;
    error.level = 0;
    error.info = "[Name]:" + record.Get("Name") + nameSuffix + "\n" + "[Type]:" + record.Get("Type") + typeSuffix +
                 "\n" + "[Error]:\\\\" + text;
    error.function = record.Get("Function") + functionSuffix;
    throw Exception(error);
}
