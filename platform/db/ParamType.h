#pragma once
// The types and directions of a stored procedure's parameters, with their short names for writing
// signatures (StoredProc.h). Nothing else comes with them, so that a column described by them
// (records/ColunaDeRegistro.h) is read where the data layer is not linked (the slip schema's generator).

namespace qrv::db {

enum class ParamType { Integer, String, Money, Float, DateTime, Boolean, Memo, Blob };
enum class ParamDir { Input, Output, InputOutput, ReturnValue };

// Short names for writing signatures.
namespace sig {
inline constexpr ParamDir In = ParamDir::Input;
inline constexpr ParamDir Out = ParamDir::Output;
inline constexpr ParamDir InOut = ParamDir::InputOutput;
inline constexpr ParamDir Ret = ParamDir::ReturnValue;
inline constexpr ParamType Int = ParamType::Integer;
inline constexpr ParamType Str = ParamType::String;
inline constexpr ParamType Money = ParamType::Money;   // fixed point: every value of money
inline constexpr ParamType Real = ParamType::Float;    // a real number that is not money
inline constexpr ParamType DateTime = ParamType::DateTime;
inline constexpr ParamType Bool = ParamType::Boolean;
inline constexpr ParamType Memo = ParamType::Memo;
inline constexpr ParamType Blob = ParamType::Blob;
}  // namespace sig

}  // namespace qrv::db
