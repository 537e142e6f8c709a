#pragma once

#include <QtGlobal>

#include <sys/resource.h>

namespace testsupport {

// A soft address-space limit this far above what the process holds now, lifted again at the end: what the
// code under test allocates meanwhile must fit in the headroom.
class SoftAddressLimit {
public:
    explicit SoftAddressLimit(qint64 headroomBytes);
    ~SoftAddressLimit();
    SoftAddressLimit(const SoftAddressLimit&) = delete;
    SoftAddressLimit& operator=(const SoftAddressLimit&) = delete;
    bool isSet() const { return m_set; }

private:
    rlimit m_saved {};
    bool m_set = false;
};

} // namespace testsupport
