#pragma once

#include <QDate>
#include <QObject>
#include <QString>

#include <memory>

namespace zq::ui {

// A service use to register after an output (print, PDF, e-mail): the
// window fills the code, a text, a date (null: none) and a quantity.
struct TRegTeenusData {
    QString TeenuseKood;
    QString Tekst;
    QDate Kuupaev;
    double Kogus = 1;
    QString Kirjeldus;
};

// The service-use registration. In this system it registers nothing: the
// answer is 0 at once, the request is not read and no data is touched.
class TdmFirTeenuseReg : public QObject {
    Q_OBJECT
public:
    explicit TdmFirTeenuseReg(QObject* owner = nullptr);
    int Register(const TRegTeenusData& request);
    // Register's answer as a registered flag.
    bool RegisterServiceUse(const TRegTeenusData& request) { return Register(request) != 0; }
};

// The one registration module of a program, made on first use. The
// program's start-up owns the holder; the windows reach it through their
// services.
class TFirTeenuseRegHolder {
public:
    TdmFirTeenuseReg& GetFirTeenuseReg();

private:
    std::unique_ptr<TdmFirTeenuseReg> m_module;
};

} // namespace zq::ui
