/*
 * Gives the windows plain function names for checking, converting and formatting values, and hands
 * nearly all the work to the platform functions in qrv. A change of rule for documents, dates or
 * texts therefore belongs there. What is decided here is the treatment of null: the ISNULL family
 * tests with qrv::ehNulo first and returns the caller's default before any conversion is tried.
 */
#include "app/GeralValidacao.h"

#include "platform/core/DataHoraPtBr.h"
#include "platform/core/DocumentosBr.h"
#include "platform/core/NumerosPtBr.h"
#include "platform/core/Textos.h"
#include "platform/core/Variantes.h"

bool ValidaData(const QString& Data, bool DataObrigatoria) { return qrv::validaData(Data, DataObrigatoria); }

bool ValidaHora(const QString& Hora, bool HoraObrigatoria) { return qrv::validaHora(Hora, HoraObrigatoria); }

bool ValidaCPF(const QString& cpf) { return qrv::validaCPF(cpf); }

bool ValidaCNPJ(const QString& cnpj) { return qrv::validaCNPJ(cnpj); }
QString RetornaCNPJ(const QString& Texto) { return qrv::cnpjSemMascara(Texto); }

bool ValidaEmail(const QString& email) { return qrv::validaEmail(email); }

bool ValidaCelular(const QString& celular) { return qrv::validaCelular(celular); }

// Being a function, it has both results evaluated before the call, unlike the ?: operator. An
// expression that is valid just when Condicao holds must not be passed here.
QVariant IIF(bool Condicao, const QVariant& RetornoTrue, const QVariant& RetornoFalse) {
    return Condicao ? RetornoTrue : RetornoFalse;
}

QVariant RetornaNulo(const QVariant& Valor) { return qrv::retornaNulo(Valor); }

// Does the same as RetornaNulo: it converts the value and reports nothing as invalid.
QVariant ValidaValor(const QVariant& Valor) { return qrv::retornaNulo(Valor); }

QVariant ISNULL(const QVariant& Expressao, const QVariant& Default) {
    return qrv::ehNulo(Expressao) ? Default : Expressao;
}

QString ISNULL_DateTime_ToStr(const QVariant& Data, const QString& Formato, const QString& Default) {
    if (qrv::ehNulo(Data)) return Default;
    QDateTime dt;
    // Text goes through the Brazilian date reader; one it cannot read becomes an invalid QDateTime
    // and ends as Default below.
    if (Data.typeId() == QMetaType::QString) dt = qrv::leDataHora(Data.toString()).value_or(QDateTime());
    else if (Data.typeId() == QMetaType::QDate) dt = Data.toDate().startOfDay();
    else dt = Data.toDateTime();
    // Just midnight of kDataZero counts as an absent date; the same day with another time is
    // formatted.
    if (!dt.isValid() || dt == QDateTime(qrv::kDataZero, QTime(0, 0))) return Default;
    return qrv::formataDataHora(dt, Formato);
}

QString ISNULL_Float_ToStr(const QVariant& Numero, const QString& Formato, const QString& Default) {
    if (qrv::ehNulo(Numero)) return Default;
    // The number passes through Money before formatting, so the result follows Money's precision.
    return qrv::formataNumero(Formato, qrv::Money::fromVariant(Numero));
}

QString ISNULL_Integer_ToStr(const QVariant& Numero, const QString& Default) {
    // A text that is not a number gives "0" and not Default, since QVariant::toLongLong returns 0
    // when it cannot convert.
    return qrv::ehNulo(Numero) ? Default : QString::number(Numero.toLongLong());
}

QString CompletaString(const QString& texto, int Qtd, QChar Caractere, bool Direita) {
    return qrv::completaString(texto, Qtd, Caractere, Direita);
}

QString FormataData(const QString& Data, int Dias) { return qrv::formataDataSql(Data, Dias); }

qrv::Money ConverteStrToFloat(const QString& valor) { return qrv::converteStrToMoney(valor); }

QString RetornaNumeros(const QString& Texto) { return qrv::retornaNumeros(Texto); }

QString RemoveCaractereEsquerda(const QString& conteudo, QChar caractere) {
    return qrv::removeCaractereEsquerda(conteudo, caractere);
}

QString RemoveAcento(const QString& pText) { return qrv::removeAcento(pText); }

QString TrocaCaracterEspecial(const QString& Texto, bool SubstituirCaracteresEspeciais) {
    return qrv::trocaCaracterEspecial(Texto, SubstituirCaracteresEspeciais);
}

QString NomeDeArquivoSeguro(const QString& Texto) { return qrv::nomeDeArquivoSeguro(Texto); }

QString AjustaStringParaURL(const QString& FileName) { return qrv::ajustaStringParaUrl(FileName); }

QString ObterNomeArquivoDaUrl(const QString& Url, bool Decodificar) {
    return qrv::obterNomeArquivoDaUrl(Url, Decodificar);
}

QString Digito(const QString& cod) { return qrv::digitoEan13(cod); }
