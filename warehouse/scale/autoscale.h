#pragma once

#include "warehouse/scale/autoscalesettings.h"
#include "warehouse/scale/pue7reader.h"

#include <QString>

#include <memory>

namespace zq::scale {

// A weighing scale as the quantity dialogs see it. Weights are in grams.
class TdAutoScale {
public:
    virtual ~TdAutoScale() = default;
    // The current weight and the connection's error text (empty when the
    // reading is good); subtractZero takes the software zero off. Never
    // throws.
    virtual void GetWeight(double& weight, QString& errorText, bool subtractZero) = 0;
    // Tares or zeroes the scale (unless commandOff) and takes the current
    // reading as the software zero; a failed connection throws EZQError.
    virtual void Zero(bool commandOff) = 0;
    virtual bool IsActive() = 0;
    virtual bool IsStable() { return true; }
};

// The Radwag PUE 7 terminal on a serial port. The port opens at the first
// question.
class TdmRadwagPUE7Scale : public TdAutoScale {
public:
    explicit TdmRadwagPUE7Scale(const QString& portName);

    void GetWeight(double& weight, QString& errorText, bool subtractZero) override;
    void Zero(bool commandOff) override;
    bool IsActive() override;
    // The terminal's stability mark; false also while its last weight reply
    // was unsettled or carried no reading, so that neither an unsettled
    // weight (whose tare line came settled) nor a line without digits (-1 g)
    // passes for a weight.
    bool IsStable() override;

    TEPue7Reader& Reader() { return m_reader; }
    double SoftwareZero() const { return m_zero; }

private:
    TEPue7Reader m_reader;
    double m_zero = 0;
};

// The driver of the settings' scale type; none for an unknown type.
std::unique_ptr<TdAutoScale> createAutoScale(const TAutoScaleSettings& settings);

} // namespace zq::scale
