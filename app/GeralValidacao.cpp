// TGeral: validators, null handling and formatting of the values windows read and write.
#include "app/Geral.h"

#include "platform/core/DataHoraPtBr.h"
#include "platform/core/DocumentosBr.h"
#include "platform/core/Extenso.h"
#include "platform/core/NumerosPtBr.h"
#include "platform/core/Textos.h"
#include "platform/core/Variantes.h"

bool TGeral::ValidaData(const QString& Data, bool DataObrigatoria) { return qrv::validaData(Data, DataObrigatoria); }

bool TGeral::ValidaHora(const QString& Hora, bool HoraObrigatoria) { return qrv::validaHora(Hora, HoraObrigatoria); }

bool TGeral::ValidaCPF(const QString& cpf) { return qrv::validaCPF(cpf); }

bool TGeral::ValidaCNPJ(const QString& cnpj) { return qrv::validaCNPJ(cnpj); }

bool TGeral::ValidaEmail(const QString& email) { return qrv::validaEmail(email); }

bool TGeral::ValidaCelular(const QString& celular) { return qrv::validaCelular(celular); }

QVariant TGeral::IIF(bool Condicao, const QVariant& RetornoTrue, const QVariant& RetornoFalse) {
    return Condicao ? RetornoTrue : RetornoFalse;
}

QVariant TGeral::RetornaNulo(const QVariant& Valor) { return qrv::retornaNulo(Valor); }

QVariant TGeral::ValidaValor(const QVariant& Valor) { return qrv::retornaNulo(Valor); }

QVariant TGeral::ISNULL(const QVariant& Expressao, const QVariant& Default) {
    return qrv::ehNulo(Expressao) ? Default : Expressao;
}

QString TGeral::ISNULL_DateTime_ToStr(const QVariant& Data, const QString& Formato, const QString& Default) {
    if (qrv::ehNulo(Data)) return Default;
    QDateTime dt;
    if (Data.typeId() == QMetaType::QString) dt = qrv::leDataHora(Data.toString()).value_or(QDateTime());
    else if (Data.typeId() == QMetaType::QDate) dt = Data.toDate().startOfDay();
    else dt = Data.toDateTime();
    if (!dt.isValid() || dt == QDateTime(qrv::kDataZero, QTime(0, 0))) return Default;
    return qrv::formataDataHora(dt, Formato);
}

QString TGeral::ISNULL_Float_ToStr(const QVariant& Numero, const QString& Formato, const QString& Default) {
    if (qrv::ehNulo(Numero)) return Default;
    return qrv::formataNumero(Formato, qrv::Money::fromVariant(Numero));
}

QString TGeral::ISNULL_Integer_ToStr(const QVariant& Numero, const QString& Default) {
    return qrv::ehNulo(Numero) ? Default : QString::number(Numero.toLongLong());
}

QString TGeral::CompletaString(const QString& texto, int Qtd, QChar Caractere, bool Direita) {
    return qrv::completaString(texto, Qtd, Caractere, Direita);
}

QString TGeral::FormataData(const QString& Data, int Dias) { return qrv::formataDataSql(Data, Dias); }

qrv::Money TGeral::ConverteStrToFloat(const QString& valor) { return qrv::converteStrToMoney(valor); }

QString TGeral::RetornaNumeros(const QString& Texto) { return qrv::retornaNumeros(Texto); }

QString TGeral::RemoveCaractereEsquerda(const QString& conteudo, QChar caractere) {
    return qrv::removeCaractereEsquerda(conteudo, caractere);
}

QString TGeral::RemoveAcento(const QString& pText) { return qrv::removeAcento(pText); }

QString TGeral::TrocaCaracterEspecial(const QString& Texto, bool SubstituirCaracteresEspeciais) {
    return qrv::trocaCaracterEspecial(Texto, SubstituirCaracteresEspeciais);
}

QString TGeral::NomeDeArquivoSeguro(const QString& Texto) { return qrv::nomeDeArquivoSeguro(Texto); }

QString TGeral::AjustaStringParaURL(const QString& FileName) { return qrv::ajustaStringParaUrl(FileName); }

QString TGeral::ObterNomeArquivoDaUrl(const QString& Url, bool Decodificar) {
    return qrv::obterNomeArquivoDaUrl(Url, Decodificar);
}

QString TGeral::Digito(const QString& cod) { return qrv::digitoEan13(cod); }

QString TGeral::valorPorExtenso(qrv::Money vlr) { return qrv::valorPorExtenso(vlr); }

int TGeral::CalcularIdade(const QDateTime& dataNascimento) const {
    return qrv::calcularIdade(dataNascimento.date(), dtServidor.date());
}
