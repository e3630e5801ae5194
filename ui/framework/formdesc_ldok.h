#pragma once

#include "ui/framework/formdesc.h"

#include <QByteArray>

namespace zq::ui {

// The screen-form description of stock documents: head fields, variables and
// row tables, then five document switches that the stock-document engine
// copies into every head it saves, and 40 reserved bytes. In the stream the
// 45 bytes follow the row tables without a tag: the five switches, one byte
// each, in the order below, then the reserved bytes, which are written back
// exactly as they were read.
class LDokForm : public TDocFormDescGrids {
public:
    static constexpr int kReservedSize = 40;

    // Empty, with the switches 1, 0, 1, 0, 1 and zero reserved bytes. It
    // does not get the built-in layout by itself.
    LDokForm();

    void SaveToStream(QIODevice& stream) override;
    // Switches 1, 0, 1, 0, 1, reserved bytes zero, then the grid
    // description's clear.
    void Clear() override;

    // Replaces the description with the built-in stock-document layout:
    // kind 1 the sales layout, any other kind the purchase layout.
    static void FillDefaultLayout(LDokForm& description, qint32 kind);
    static void FillDefaults(LDokForm& description, qint32 kind) { FillDefaultLayout(description, kind); }

    // Always kReservedSize bytes; a shorter value is padded with zeros and a
    // longer one cut.
    const QByteArray& Reserved() const { return m_reserved; }
    void setReserved(const QByteArray& bytes);

    bool changesStock = true;        // "Muudab ladu", MUUDAB_LADU
    bool changesReservation = false; // "Muudab bronni", MUUDAB_BRONNI
    bool expectsReceipt = true;      // "Tahab laekumist", TAHAB_LAEKUMIST
    bool expectsPayment = false;     // "Tahab tasumist", TAHAB_TASUMIST
    bool rounding = true;            // "Ümarda", YMARDA

protected:
    std::unique_ptr<TDocFormDesc> createBlank() const override;
    void readContent(QIODevice& stream) override;
    void swapContent(TDocFormDesc& other) override;

private:
    void resetSwitches();

    QByteArray m_reserved;
};

} // namespace zq::ui
