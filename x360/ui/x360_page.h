#pragma once
// Tfrm360: which input of the user's controller drives each control of the
// virtual 360 controller. The model "360" pictures with their hot spots
// (shown only, they do nothing on a click), 24 pickers of the same 49 input
// items, and OK / Apply. The file kv360.ini is the page's only state: read
// once when the page is created, written whole on Apply or OK. The widgets
// and the model's pictures are made when the page is first shown, with the
// choices read at creation.

#include <QWidget>
#include <array>
#include <filesystem>
#include <functional>

#include "skin/built_on_first_show.h"
#include "x360/kv360_store.h"

class QComboBox;

namespace kelvo {

namespace skin {
class TPictureArea;
}

// The number of items in every picker: none, then input states 1..48.
inline constexpr int k360ItemCount = k360MaxInput + 1;

class Tfrm360 final : public skin::TBuiltOnFirstShow<QWidget> {
  Q_OBJECT

 public:
  // `programFolder` holds kv360.ini and joy/360 (the model's pictures).
  explicit Tfrm360(std::filesystem::path programFolder, QWidget* parent = nullptr);
  ~Tfrm360() override;

  // Writes every picker's item under its key. A refused write leaves the
  // file as it was and is reported through `reportFailure`; returns whether
  // the file was written.
  bool btnApplyClick();
  // Apply, then closes the page when it is a window of its own; inside the
  // function window nothing further changes. A failed write keeps the page
  // open so that the choices are not lost.
  void btnCommitClick();

  // The pickers in the order of k360Controls (the order of the file's keys);
  // asking for one makes the page's widgets.
  QComboBox* picker(int control);
  // The picker named `name` ("pb1", "pbPov_right", ...); null when unknown.
  QComboBox* picker(std::string_view name);
  // The picker's selection as the file stores it (before the first showing,
  // the choices read at creation, as the pickers will show them).
  T360Mapping Selection() const;

  // Shows a failure to the user; a message box unless replaced (tests).
  std::function<void(const QString& text)> reportFailure;

 protected:
  void BuildPage() override;

 private:
  void BuildControls();
  void LoadModel();
  void ShowChoices();

  std::filesystem::path programFolder_;
  T360Mapping choices_{};  // read from the file at creation, until the pickers exist
  std::array<QComboBox*, k360ControlCount> pickers_{};
  skin::TPictureArea* Image3_ = nullptr;
  skin::TPictureArea* Image4_ = nullptr;
};

// The text of picker item `index` (0..48): empty for none.
QString Input360ItemText(int index);

}  // namespace kelvo
