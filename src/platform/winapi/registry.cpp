// SPDX-FileCopyrightText: 2026 The Brakmoor developers
// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/winapi/registry.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/fault_injection.h"

namespace {

// The type tag and raw bytes exactly as they were set; the built-in string keeps its terminator
// inside `data`.
struct Value {
    DWORD type = 0;
    std::vector<BYTE> data;
};

struct Store {
    // Full key path ("HKCR\audiocd\shell", lower case) to its values by lower-case name.
    std::map<std::string, std::map<std::string, Value>> keys;
    // Open handles: handle number to the key path.
    std::map<std::uintptr_t, std::string> open;
    // Starts at 1, so 0 is never a handle. Populate does not reset it, so a handle number is never
    // issued twice, even across resets.
    std::uintptr_t nextHandle = 1;
};

// Only ASCII A to Z are lowered; each byte goes through unsigned char before the test.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) {
        return static_cast<char>((c >= 'A' && c <= 'Z') ? c + 32 : c);
    });
    return text;
}

// Restores the start state: the keys and values are replaced and every handle is forgotten.
void Populate(Store& store) {
    store.keys.clear();
    store.open.clear();
    Value play;
    play.type = REG_SZ;
    play.data = {'p', 'l', 'a', 'y', '\0'};
    // A key opens only when its exact path is a key in `keys`; a child key implies no parent, so
    // the parent is listed on its own.
    store.keys["hkcr\\audiocd"] = {};
    // The default value (empty name) is the REG_SZ "play", stored with its terminator, which makes
    // 5 bytes.
    store.keys["hkcr\\audiocd\\shell"][""] = play;
}

Store& TheStore() {
    static Store store = [] {
        Store s;
        Populate(s);
        return s;
    }();
    return store;
}

// The full path of a key below a root, in lower case ("hkcr\\audiocd\\shell"); empty when the
// root is not one the store holds.
std::string KeyPath(HKEY root, const char* subKey) {
    // Any other root yields "", which RegOpenKeyExA answers with ERROR_INVALID_HANDLE. A null or
    // empty subKey gives the bare "hkcr", which is not a key and so is not found. No separators
    // are normalized, so "audiocd\\" does not match.
    if (root != HKEY_CLASSES_ROOT) return {};
    std::string path = "hkcr";
    if (subKey != nullptr && *subKey != '\0') {
        path.push_back('\\');
        path.append(Lower(subKey));
    }
    return path;
}

// The key path of an open handle.
const std::string* OpenKeyPath(HKEY key) {
    auto& open = TheStore().open;
    auto it = open.find(reinterpret_cast<std::uintptr_t>(key));
    return it == open.end() ? nullptr : &it->second;
}

bool Fault(platform::FaultOperation operation, LONG& code) {
    std::int32_t injected = 0;
    if (!platform::TakeFault(operation, injected)) return false;
    code = injected;
    return true;
}

}  // namespace

// The checks run in order: fault, null result, root, then existence. Each successful open issues a
// new handle, even for the same key, and each one needs its own close.
LONG RegOpenKeyExA(HKEY root, const char* subKey, DWORD, REGSAM, HKEY* result) {
    LONG code = ERROR_SUCCESS;
    if (Fault("RegOpenKeyEx", code)) return code;
    if (result == nullptr) return ERROR_INVALID_PARAMETER;
    const std::string path = KeyPath(root, subKey);
    if (path.empty()) return ERROR_INVALID_HANDLE;
    Store& store = TheStore();
    if (store.keys.find(path) == store.keys.end()) return ERROR_FILE_NOT_FOUND;
    const std::uintptr_t handle = store.nextHandle++;
    store.open[handle] = path;
    *result = reinterpret_cast<HKEY>(handle);
    return ERROR_SUCCESS;
}

LONG RegSetValueExA(HKEY key, const char* name, DWORD, DWORD type, const BYTE* data, DWORD size) {
    LONG code = ERROR_SUCCESS;
    if (Fault("RegSetValueEx", code)) return code;
    const std::string* path = OpenKeyPath(key);
    if (path == nullptr) return ERROR_INVALID_HANDLE;
    // Null data with a size of 0 stores an empty value.
    if (data == nullptr && size != 0) return ERROR_INVALID_PARAMETER;
    Value value;
    value.type = type;
    if (size != 0) value.data.assign(data, data + size);
    // operator[] recreates the key if its path was deleted while the handle stayed open. A null
    // name sets the default value.
    TheStore().keys[*path][Lower(name == nullptr ? "" : name)] = std::move(value);
    return ERROR_SUCCESS;
}

LONG RegQueryValueExA(HKEY key, const char* name, DWORD*, DWORD* type, BYTE* data, DWORD* size) {
    LONG code = ERROR_SUCCESS;
    if (Fault("RegQueryValueEx", code)) return code;
    const std::string* path = OpenKeyPath(key);
    if (path == nullptr) return ERROR_INVALID_HANDLE;
    // operator[] also leaves an empty entry behind for a deleted key's path; the lookup below then
    // fails with ERROR_FILE_NOT_FOUND.
    const auto& values = TheStore().keys[*path];
    auto it = values.find(Lower(name == nullptr ? "" : name));
    if (it == values.end()) return ERROR_FILE_NOT_FOUND;
    const Value& value = it->second;
    if (type != nullptr) *type = value.type;
    // Without `size` only the type can be asked for; asking for data as well is refused.
    if (size == nullptr) return data == nullptr ? ERROR_SUCCESS : ERROR_INVALID_PARAMETER;
    const auto needed = static_cast<DWORD>(value.data.size());
    // Once past here, *size always receives the needed length. Null data makes this a size query,
    // and a buffer that is too small copies nothing. For example, the 5-byte "play" with room 4
    // returns ERROR_MORE_DATA and sets *size to 5.
    const DWORD room = *size;
    *size = needed;
    if (data == nullptr) return ERROR_SUCCESS;
    if (room < needed) return ERROR_MORE_DATA;
    if (needed != 0) std::memcpy(data, value.data.data(), needed);
    return ERROR_SUCCESS;
}

LONG RegCloseKey(HKEY key) {
    LONG code = ERROR_SUCCESS;
    if (Fault("RegCloseKey", code)) return code;
    // An unknown or already-closed handle erases nothing and answers ERROR_INVALID_HANDLE.
    return TheStore().open.erase(reinterpret_cast<std::uintptr_t>(key)) == 1 ? ERROR_SUCCESS
                                                                             : ERROR_INVALID_HANDLE;
}

namespace platform {

void ResetRegistryForTesting() {
    Populate(TheStore());
}

// Removes only that exact path: its child keys stay, and handles already open on it stay open.
void DeleteRegistryKeyForTesting(HKEY root, const std::string& subKey) {
    const std::string path = KeyPath(root, subKey.c_str());
    if (!path.empty()) TheStore().keys.erase(path);
}

// Lets a test see how many handles are still open.
int OpenRegistryKeyCount() {
    return static_cast<int>(TheStore().open.size());
}

}  // namespace platform
