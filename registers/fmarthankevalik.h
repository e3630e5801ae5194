#pragma once

#include "ui/framework/fmlihtvalikulist.h"

namespace zq::db {
class Field;
}

namespace zq::registers {

// "Tehinguliigi valik" of "Hangi artiklit": which procurement transaction
// type to start, and whether as a new order ("&Uus tellimus", OK) or added
// to the open document of the detail row ("&Lisa tellimusele", mrYes).
class TfmArtHankeValik : public zq::ui::TfmLihtValikuList {
    Q_OBJECT
public:
    // The answer of "&Lisa tellimusele".
    static constexpr int mrYes = 6;

    TfmArtHankeValik(zq::ui::TWindowServices& services, QWidget* owner, const QString& detailCaption,
                     zq::db::DataSet* detailDataSet, const QString& saveSection, bool doLocate,
                     const QString& locateValue, const QString& nameField, const QString& keyField,
                     const QString& caption, zq::db::DataSet* dataSet);

    // Takes the chosen type and closes with mrYes; a row without a key ends
    // silently.
    void btLisaTellClick();
    // On a row change of the detail list (not a field change): adding is
    // possible exactly when the row names an open document.
    void dsDetailidDataChange(zq::db::Field* field);

private:
    QPushButton* btLisaTell = nullptr;
};

} // namespace zq::registers
