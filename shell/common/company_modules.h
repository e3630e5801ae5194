#pragma once

namespace zq::shell {

// What a program makes when a company is opened and frees before it is
// closed: the modules that work on the open company.
class TCompanyModules {
public:
    virtual void companyOpened() = 0;
    virtual void companyClosing() = 0;

protected:
    ~TCompanyModules() = default;
};

} // namespace zq::shell
