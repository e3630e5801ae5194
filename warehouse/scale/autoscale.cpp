/*
 * Wraps the serial terminal reader as a scale for the dialogs and picks the driver by the
 * settings' type name. Readings come from the reader's last polled values, not from a question
 * sent on the spot, and the port is opened by whichever of GetWeight, Zero or IsActive comes
 * first.
 */
#include "warehouse/scale/autoscale.h"

#include "core/util/error.h"

#include <exception>

namespace zq::scale {

int TAutoScaleSettings::timeoutFrom(const QString& text) {
    bool ok = false;
    const int ms = text.trimmed().toInt(&ok);
    if (!ok)
        return 500;
    // "250" stays 250, while "50" and "-5" become 100; "abc" has already left with 500.
    return ms < 100 ? 100 : ms;
}

TdmRadwagPUE7Scale::TdmRadwagPUE7Scale(const QString& portName) {
    m_reader.SetPortName(portName);
}

void TdmRadwagPUE7Scale::GetWeight(double& weight, QString& errorText, bool subtractZero) {
    try {
        if (!m_reader.IsActive())
            m_reader.Connect();
        if (m_reader.IsConnectionLost()) {
            errorText = m_reader.GetErrorText();
            weight = 0;
        } else {
            weight = m_reader.GetWeight();
            errorText.clear();
        }
    } catch (const zq::util::EZQError& e) {
        weight = 0;
        errorText = e.message();
    } catch (const std::exception& e) {
        weight = 0;
        errorText = QString::fromLocal8Bit(e.what());
    } catch (...) {
        weight = 0;
        errorText = m_reader.GetErrorText();
    }
    if (subtractZero)
        weight -= m_zero;
}

void TdmRadwagPUE7Scale::Zero(bool commandOff) {
    if (!m_reader.IsActive())
        m_reader.Connect();
    if (!commandOff)
        m_reader.TareOrZero();
    QString errorText;
    // Read without subtraction, or the old zero would be taken off the new one. The error text is
    // dropped, and a lost connection makes the zero 0.
    GetWeight(m_zero, errorText, false);
}

bool TdmRadwagPUE7Scale::IsActive() {
    try {
        if (!m_reader.IsActive())
            m_reader.Connect();
        return !m_reader.IsConnectionLost() && m_reader.IsActive();
    } catch (...) {
        return false;
    }
}

bool TdmRadwagPUE7Scale::IsStable() {
    const bool stable = m_reader.IsStable();
    return stable && m_reader.WeightSettled();
}

std::unique_ptr<TdAutoScale> createAutoScale(const TAutoScaleSettings& settings) {
    if (settings.scaleType == QStringView(kRadwagPue7))
        return std::make_unique<TdmRadwagPUE7Scale>(settings.scalePort);
    // Callers must be ready for null.
    return nullptr;
}

} // namespace zq::scale
