#pragma once
// A JSON text written member by member, in the order given: Qt's JSON object sorts its members and
// keeps one of each name, while the bank interfaces read the members in the order they are sent and
// one of them carries the same member twice. Texts and numbers are told apart by the caller; the
// result is compact UTF-8 ({"a":"b","c":1}), non-ASCII letters as they are.
//
//   JsonOrdenado corpo = JsonOrdenado::objeto();
//   corpo.numero("numeroConvenio", cdEmpresa).texto("identificadorNossoNumero", nn)
//        .membro("titulo", JsonOrdenado::objeto().inteiro("tipoProtesto", 2));
//   QByteArray texto = corpo.json();
#include <QByteArray>
#include <QString>

namespace qrv {

class JsonOrdenado {
public:
    static JsonOrdenado objeto();
    static JsonOrdenado lista();

    // Members of an object (a list ignores `nome` and takes the value as its next item).
    JsonOrdenado& texto(const QString& nome, const QString& valor);
    // `literal` must be a JSON number ("150", "-1.5", "2e3"); any other text raises
    // std::invalid_argument, so a malformed number never reaches the peer as broken JSON.
    JsonOrdenado& numero(const QString& nome, const QString& literal);
    JsonOrdenado& inteiro(const QString& nome, qint64 valor);
    JsonOrdenado& membro(const QString& nome, const JsonOrdenado& valor);
    // The next item of a list.
    JsonOrdenado& item(const JsonOrdenado& valor);

    QByteArray json() const;

    // Whether `literal` is a number as JSON writes one.
    static bool numeroValido(const QString& literal);
    // A text as a JSON string, quotes included.
    static QByteArray aspas(const QString& texto);

private:
    explicit JsonOrdenado(bool objeto) : m_objeto(objeto) {}
    JsonOrdenado& acrescenta(const QString& nome, const QByteArray& valor);

    bool m_objeto;
    QByteArray m_corpo;
};

}  // namespace qrv
