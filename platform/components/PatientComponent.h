#pragma once
// The patient component: admissions and out-patient visits. Its connect step
// is OpenConnection; it counts as connected while ActiveConnection is set.
#include "platform/components/DataComponent.h"

namespace cd {

class PatientComponent : public DataComponent {
public:
    PatientComponent();

    void OpenConnection(const ConnectionSource &source);
    // The connection it works on; nullptr when not connected.
    db::Database *ActiveConnection() const;
    void CloseConnection();

private:
    bool open_ = false;
};

} // namespace cd
