#pragma once
// The rules of the person registers that are more than wiring: the checks of a natural person's save,
// the masked dates as procedure values, and the customer-area password of a legal person.
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace qrv::registers {

// The natural person's fields as typed (masked edits as they show: "  /  /    " is an empty date;
// CPF and mobile as their digits).
struct TPessoaDigitada {
    QString nome;
    bool temGenero = true;
    QString rg;
    QString cpf;
    QString nascimento;
    QString falecimento;
    QString foneSMS;
    QString telefones;
    QString email;
};

// The field a refused save puts the focus on.
enum class TCampoPessoa { Nenhum, Nome, Genero, RG, CPF, Nascimento, Falecimento, FoneSMS, Email };

struct TRecusaPessoa {
    QString mensagem;
    TCampoPessoa campo = TCampoPessoa::Nenhum;
    bool aceita() const { return mensagem.isEmpty(); }
};

// The checks of "Grava", in order, stopping at the first that fails. A holder or buyer
// (IncluiTitular) must also have an RG, a valid CPF and a telephone or mobile. A birth date may not
// lie after the server's date-time held since login (dtServidor).
TRecusaPessoa ValidaPessoaFisica(const TPessoaDigitada& p, bool IncluiTitular, const QDateTime& dtServidor);

// A mobile typed only in part: some digits, fewer than the eleven of a whole mobile.
bool CelularIncompleto(const QString& foneSMS);
// What a save says of such a mobile.
QString MensagemDeCelularIncompleto();

// A date read from the database as the masked edit shows it: "dd/mm/yyyy", or "  /  /    " for none.
QString DataParaCampo(const QVariant& data);

// The customer-area password of a legal person as written to @dsSenha. The edit shows the MD5 digest
// of the stored digest as a placeholder (PlaceholderDaSenha), so an untouched edit keeps the stored
// digest; an empty edit removes the password (Null); anything else is a new password, stored as its
// digest. The typed text itself is never stored or sent.
QVariant SenhaParaGravar(const QString& edtSenha, const QString& dsSenhaAtual);
QString PlaceholderDaSenha(const QString& dsSenhaAtual);

}  // namespace qrv::registers
