#pragma once
// The list of attached controllers, one entry per distinct product, with the
// model table that names each product's models.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo {

// A GUID with the byte layout of the Windows GUID structure.
struct TGuid {
  std::uint32_t Data1 = 0;
  std::uint16_t Data2 = 0;
  std::uint16_t Data3 = 0;
  std::uint8_t Data4[8] = {};

  friend bool operator==(const TGuid&, const TGuid&) = default;
};
static_assert(sizeof(TGuid) == 16);

// A GUID from its 16 bytes as stored in memory on a little-endian machine.
TGuid GuidFromBytes(std::span<const std::uint8_t, 16> bytes);

// DirectInput's product GUID of a USB/HID pad: product id in the high and
// vendor id in the low 16 bits of Data1, then zeros and "PIDVID".
TGuid ProductGuid(std::uint16_t vendorId, std::uint16_t productId);

// The hardware id of a product GUID: Data1 as 8 upper-case hexadecimal digits
// (product id, then vendor id, for USB and HID pads: "028E045E").
std::string HardwareId(const TGuid& guid);

struct R_JoyList {
  std::string rf_SysName;     // product name as the system reports it
  TGuid rf_Guid;              // product GUID; entries are told apart by it
  std::string rf_Hardware;    // HardwareId(rf_Guid)
  std::string rf_CustomName;  // model table value when added, "" without a line
  std::int32_t rf_Count = 0;  // attached instances of this product
};

class TJoyList final {
 public:
  // An empty model table.
  TJoyList() = default;
  // Reads the model table from `modelTable` ("joy_model.js" of the program
  // folder) once, now.
  explicit TJoyList(std::filesystem::path modelTable);
  TJoyList(const TJoyList&) = delete;
  TJoyList& operator=(const TJoyList&) = delete;

  // Fills the model table from the file given at creation; a missing,
  // oversized or malformed file leaves it as it was.
  void LoadFromFile();

  // Counts one attached device instance of product `guid`.
  void AddJoy(std::string_view sysName, const TGuid& guid);
  // Uncounts one instance; true when that removed its entry. `sysName` is
  // not used for matching.
  bool RemoveJoy(std::string_view sysName, const TGuid& guid);
  void Clear();

  // rf_Hardware of entry `index`, "" outside the list.
  std::string GetHardIDByIndex(int index) const;
  // Display and folder name of entry `index`: the chosen model name when
  // ModelIndex points at one, else the first non-empty of rf_CustomName,
  // rf_SysName, rf_Hardware; "" outside the list.
  std::string GetItem(int index) const;
  // Model names of entry `index`'s hardware id in table order; nothing
  // outside the list, an empty list when the table has no line for it.
  std::optional<std::vector<std::string>> GetSameHardware(int index) const;
  // A copy of entry `index`, nothing outside the list.
  std::optional<R_JoyList> Entry(int index) const;
  // Number of distinct products listed.
  int EntryCount() const;

  // Device instances added since the last Clear, duplicates included.
  std::int32_t Count() const;
  void SetCount(std::int32_t value);

  // Which of the model names the user chose; reads 0 while negative.
  std::int32_t ModelIndex() const;
  void SetModelIndex(std::int32_t value);

  // The model table lines ("id=name,name").
  std::vector<std::string> ModelTable() const;

 private:
  std::vector<std::string> NamesOf(const std::string& hardware) const;  // needs FLock held

  std::filesystem::path FModelTablePath;
  mutable std::mutex FLock;
  std::vector<std::unique_ptr<R_JoyList>> FList;  // guarded by FLock
  std::int32_t FCount = 0;                        // guarded by FLock
  std::int32_t FIndex = 0;                        // guarded by FLock
  std::vector<std::string> FJoyModel;             // guarded by FLock
};

}  // namespace kelvo
