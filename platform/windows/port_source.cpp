// SPDX-License-Identifier: GPL-3.0-or-later
// The system's port source: SetupAPI for the devices of the Ports class, the registry for the
// SERIALCOMM map.
// clang-format off
#include <initguid.h>
#include <windows.h>
#include <setupapi.h>
#include <devguid.h>
#include <devpkey.h>
// clang-format on

#include "platform/windows/port_source.h"

#include <algorithm>
#include <map>

#include "platform/windows/com_port.h"
#include "platform/windows/handle.h"
#include "platform/windows/wide.h"

namespace serial::win {

namespace {

using platform::win::narrow;

// A string value of a registry key, or "".
std::string reg_string(HKEY key, const wchar_t* name) {
    wchar_t buf[512];
    // One wchar_t is held back from the size given to the call, because a registry string may be
    // stored without its NUL. At most 1022 bytes come in, so the terminator written below lands at
    // index 511 at the latest. A longer value makes the query fail and reads as "".
    DWORD type = 0, size = sizeof buf - sizeof(wchar_t);
    if (RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buf), &size) !=
            ERROR_SUCCESS ||
        (type != REG_SZ && type != REG_EXPAND_SZ))
        return "";
    // `size` is now the count of bytes read: "COM3" stored with its NUL gives 10, so this writes
    // buf[5], and wcslen still stops at the stored NUL in buf[4].
    buf[size / sizeof(wchar_t)] = L'\0';
    return narrow(buf, wcslen(buf));
}

// A REG_DWORD value, or -1 when it is absent or of another type, which is also what
// PortDevice::latency_timer holds for "none".
int reg_number(HKEY key, const wchar_t* name) {
    DWORD value = 0, type = 0, size = sizeof value;
    if (RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) !=
            ERROR_SUCCESS ||
        type != REG_DWORD)
        return -1;
    return static_cast<int>(value);
}

// The strings of a REG_MULTI_SZ-like buffer: one after another, each ended by a NUL.
std::vector<std::string> strings_of(const wchar_t* p, size_t chars) {
    std::vector<std::string> out;
    const wchar_t* end = p + chars;
    // An empty string ends the list, and so does the end of the buffer if the closing NUL is
    // missing. For "A", "BC" and the closing NUL (6 characters) p goes from 0 to 2 to 5 and stops
    // there.
    while (p < end && *p) {
        size_t n = wcsnlen(p, static_cast<size_t>(end - p));
        out.push_back(narrow(p, n));
        p += n + 1;
    }
    return out;
}

// A text property of the device, or "" when it has none or it is too long. The zeroed buffer is
// offered less 4 bytes, so its last two characters stay NUL whatever is stored.
std::string registry_property(HDEVINFO set, SP_DEVINFO_DATA& dev, DWORD property) {
    wchar_t buf[512] = {};
    if (!SetupDiGetDeviceRegistryPropertyW(set, &dev, property, nullptr,
                                           reinterpret_cast<BYTE*>(buf), sizeof buf - 4, nullptr))
        return "";
    return narrow(buf, wcsnlen(buf, 511));
}

// Like registry_property, but for a list. `size` comes back in bytes and bounds the walk in
// strings_of; a list over 4088 bytes fails as a whole and gives no strings.
std::vector<std::string> registry_strings(HDEVINFO set, SP_DEVINFO_DATA& dev, DWORD property) {
    wchar_t buf[2048] = {};
    DWORD size = 0;
    if (!SetupDiGetDeviceRegistryPropertyW(set, &dev, property, nullptr,
                                           reinterpret_cast<BYTE*>(buf), sizeof buf - 8, &size))
        return {};
    return strings_of(buf, size / sizeof(wchar_t));
}

// What the device said of itself on the bus (the USB product string), where Windows has it.
std::string bus_reported(HDEVINFO set, SP_DEVINFO_DATA& dev) {
    wchar_t buf[512] = {};
    DEVPROPTYPE type = 0;
    if (!SetupDiGetDevicePropertyW(set, &dev, &DEVPKEY_Device_BusReportedDeviceDesc, &type,
                                   reinterpret_cast<BYTE*>(buf), sizeof buf - 4, nullptr, 0) ||
        type != DEVPROP_TYPE_STRING)
        return "";
    return narrow(buf, wcsnlen(buf, 511));
}

// Keeps no state: each call asks Windows afresh, so an adapter plugged in or pulled out shows at
// the next call.
class SystemSource : public PortSource {
public:
    bool devices(std::vector<PortDevice>& out) const override {
        out.clear();
        // The owner frees the device list on every way out; `set` only borrows the handle and must
        // not be destroyed separately.
        platform::win::Owned<SetupDiDestroyDeviceInfoList> owned(
            SetupDiGetClassDevsW(&GUID_DEVCLASS_PORTS, nullptr, nullptr, DIGCF_PRESENT));
        if (!owned) return false;
        HDEVINFO set = owned.get();
        SP_DEVINFO_DATA dev{};
        // SetupAPI checks this size and refuses the structure without it, so it is set before the
        // first enumeration.
        dev.cbSize = sizeof dev;
        for (DWORD i = 0; SetupDiEnumDeviceInfo(set, i, &dev); ++i) {
            PortDevice d;
            // This call reports failure as INVALID_HANDLE_VALUE, not as a null key. The port name
            // then stays empty and the latency timer stays -1.
            HKEY key = SetupDiOpenDevRegKey(set, &dev, DICS_FLAG_GLOBAL, 0, DIREG_DEV, KEY_READ);
            if (key != INVALID_HANDLE_VALUE) {
                d.port_name = reg_string(key, L"PortName");
                d.latency_timer = reg_number(key, L"LatencyTimer");
                RegCloseKey(key);
            }
            if (com_number(d.port_name) == 0) continue;  // a printer port (LPT1) or none
            d.friendly_name = registry_property(set, dev, SPDRP_FRIENDLYNAME);
            d.description = registry_property(set, dev, SPDRP_DEVICEDESC);
            d.manufacturer = registry_property(set, dev, SPDRP_MFG);
            d.service = registry_property(set, dev, SPDRP_SERVICE);
            d.hardware_ids = registry_strings(set, dev, SPDRP_HARDWAREID);
            d.bus_product = bus_reported(set, dev);
            wchar_t id[512] = {};
            if (SetupDiGetDeviceInstanceIdW(set, &dev, id, 511, nullptr))
                d.instance_id = narrow(id, wcsnlen(id, 511));
            out.push_back(std::move(d));
        }
        return true;
    }

    std::vector<SerialCommEntry> serial_comm() const override {
        std::vector<SerialCommEntry> out;
        HKEY key = nullptr;
        if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"HARDWARE\\DEVICEMAP\\SERIALCOMM", 0, KEY_READ,
                          &key) != ERROR_SUCCESS)
            return out;
        for (DWORD i = 0;; ++i) {
            wchar_t name[256], data[256];
            // Both lengths are in and out: room before the call, amount stored after it. They are
            // therefore set anew on each pass, or a short entry would shrink the room for the
            // next. The name's length is in characters, the data's in bytes.
            DWORD name_len = 255, data_size = sizeof data - sizeof(wchar_t), type = 0;
            LONG r = RegEnumValueW(key, i, name, &name_len, nullptr, &type,
                                   reinterpret_cast<BYTE*>(data), &data_size);
            if (r == ERROR_NO_MORE_ITEMS) break;
            // A value that is too long or not a string is passed over, and the loop goes on to the
            // next index.
            if (r != ERROR_SUCCESS || type != REG_SZ) continue;
            data[data_size / sizeof(wchar_t)] = L'\0';
            out.push_back({narrow(name, name_len), narrow(data, wcslen(data))});
        }
        RegCloseKey(key);
        return out;
    }
};

const SystemSource SYSTEM_SOURCE;
const PortSource* SOURCE = &SYSTEM_SOURCE;

}  // namespace

const PortSource& port_source() {
    return *SOURCE;
}

void set_port_source(const PortSource* source) {
    SOURCE = source ? source : &SYSTEM_SOURCE;
}

// The map's key is the number, so a port both readers report appears once and COM10 sorts after
// COM9, which sorting by text would not give.
std::vector<std::string> com_ports_here() {
    std::map<int, std::string> by_number;
    std::vector<PortDevice> devices;
    // The result can be ignored: after a failure the list is empty, and the SERIALCOMM names still
    // come through.
    port_source().devices(devices);
    for (const PortDevice& d : devices)
        if (int n = com_number(d.port_name)) by_number[n] = "COM" + std::to_string(n);
    for (const SerialCommEntry& e : port_source().serial_comm())
        if (int n = com_number(e.port)) by_number[n] = "COM" + std::to_string(n);
    std::vector<std::string> out;
    for (auto& [n, name] : by_number) out.push_back(name);
    return out;
}

}  // namespace serial::win
