#pragma once
// Validators, null handling and formatting of the values windows read and write: free functions
// that keep TGeral's names for them (ValidaCPF, not TGeral::ValidaCPF). Screen dates and times are
// Brazilian Portuguese (dd/mm/yyyy, hh:mm[:ss]) whatever the locale.
#include "platform/core/Extenso.h"
#include "platform/core/Money.h"

#include <QChar>
#include <QString>
#include <QVariant>

// A date, a date with time or a time alone; when not DataObrigatoria, also a text without digits.
bool ValidaData(const QString& Data, bool DataObrigatoria);
bool ValidaHora(const QString& Hora, bool HoraObrigatoria);
// Without mask (callers strip it: RetornaNumeros for a CPF, RetornaCNPJ for a CNPJ, whose first 12
// characters may be upper-case letters).
bool ValidaCPF(const QString& cpf);
bool ValidaCNPJ(const QString& cnpj);
bool ValidaEmail(const QString& email);
bool ValidaCelular(const QString& celular);

QVariant IIF(bool Condicao, const QVariant& RetornoTrue, const QVariant& RetornoFalse);
// Optional procedure parameters: number 0 or blank text gives Null, texts are trimmed, a value of
// another kind gives QVariant().
QVariant RetornaNulo(const QVariant& Valor);
QVariant ValidaValor(const QVariant& Valor);
QVariant ISNULL(const QVariant& Expressao, const QVariant& Default);
// Formato is a Qt date format ("dd/MM/yyyy"); Null, the zero date or an invalid date give Default.
QString ISNULL_DateTime_ToStr(const QVariant& Data, const QString& Formato, const QString& Default);
// Formato as "%n", "%m", "%f" or "%.4n"; Null gives Default.
QString ISNULL_Float_ToStr(const QVariant& Numero, const QString& Formato, const QString& Default);
QString ISNULL_Integer_ToStr(const QVariant& Numero, const QString& Default);

QString CompletaString(const QString& texto, int Qtd, QChar Caractere, bool Direita);
// The screen date Dias days later as "yyyy-MM-dd"; throws std::invalid_argument for no date.
QString FormataData(const QString& Data, int Dias);
// "R$ 1.234,56" is 1234.56, "50%" is 50, "" is 0; throws std::invalid_argument for no number.
qrv::Money ConverteStrToFloat(const QString& valor);
QString RetornaNumeros(const QString& Texto);
// The CNPJ of a typed or masked text: its digits and letters, letters upper-cased.
QString RetornaCNPJ(const QString& Texto);
QString RemoveCaractereEsquerda(const QString& conteudo, QChar caractere);
QString RemoveAcento(const QString& pText);
QString TrocaCaracterEspecial(const QString& Texto, bool SubstituirCaracteresEspeciais);
// For anything used as a file name or storage key: TrocaCaracterEspecial with the special
// characters replaced, and no "/", "\\" or ".." left.
QString NomeDeArquivoSeguro(const QString& Texto);
QString AjustaStringParaURL(const QString& FileName);
QString ObterNomeArquivoDaUrl(const QString& Url, bool Decodificar);
// GTIN-13 check digit of the first 12 digits.
QString Digito(const QString& cod);
// The amount in words ("dois mil e quinhentos reais", "menos um centavo").
using qrv::valorPorExtenso;
