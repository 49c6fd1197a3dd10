#pragma once
// Check rules of Brazilian documents and contact data.
#include <QString>

namespace qrv {

// CPF of exactly 11 digits (callers strip the mask first), not all the same, both check digits right.
bool validaCPF(const QString& cpf);
// CNPJ of exactly 14 characters, not all the same, both check digits right: the first 12 digits or
// upper-case letters (the alphanumeric CNPJ, each character valued as its code minus 48, so the
// digit-only CNPJ keeps its rule), the last 2 digits. Its punctuation, as typed or masked
// ("12.ABC.345/01DE-35"), is dropped first; its letters and digits are kept.
bool validaCNPJ(const QString& cnpj);
// The characters of a CNPJ as typed or masked: its digits and letters, letters upper-cased.
QString cnpjSemMascara(const QString& texto);
// A payer's or holder's document as typed or masked, as it is stored and checked: the digits of a
// CPF, the digits and letters of a CNPJ (cnpjSemMascara).
QString documentoSemMascara(const QString& texto, bool pessoaFisica);
// The input mask of a CNPJ edit (letters and digits, the check digits digits only; letters turn to
// upper case as typed), with `vazio` for the positions not typed.
QString mascaraCNPJ(QChar vazio = QLatin1Char(' '));
// The CNPJ with its punctuation (00.000.000/0000-00, also with letters) when cnpj is a CNPJ's 14
// characters; any other text comes back as it is. The server's SQL twin is formatarCNPJ.
QString formataCNPJ(const QString& cnpj);
// An e-mail address: local part of the usual characters in dot-separated runs, "@", domain labels
// each ending in a dot, then a top-level name of two or more letters. Case is ignored.
bool validaEmail(const QString& email);
// A mobile number of digits only: area code without 0, then 9, a digit 1 to 9 and seven digits.
bool validaCelular(const QString& celular);
// The CPF with its punctuation (000.000.000-00) when it is exactly 11 digits; any other text comes
// back as it is. The server's SQL twin is formatarCPF.
QString formataCPF(const QString& cpf);
// A mobile number of 11 digits as (00)00000-0000, of 10 digits as (00)0000-0000; any other text
// comes back as it is. The server's SQL twin is formatarCelular.
QString formataCelular(const QString& celular);

// The GTIN-13 (EAN-13) check digit of the first 12 digits, as one character. Throws
// std::invalid_argument for fewer than 12 digits.
QString digitoEan13(const QString& codigo);

}  // namespace qrv
