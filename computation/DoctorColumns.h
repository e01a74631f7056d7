#pragma once
// The columns of a computation's doctors grid (geDoctor): the doctor's code
// and name, the actual professional fee, the insurer's share of it
// ("Medicare"), the role code, and in the in-patient window site GRIPAX's
// working amount. Row 0 is the caption row.
namespace cd::computation {

inline constexpr int kDoctorCodeCol = 0;
inline constexpr int kDoctorNameCol = 1;
inline constexpr int kDoctorActualCol = 2;
inline constexpr int kDoctorShareCol = 3;
inline constexpr int kRoleCol = 4;
inline constexpr int kDoctorWorkingCol = 5;

} // namespace cd::computation
