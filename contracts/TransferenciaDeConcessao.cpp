/*
 * Moves a contract's concession to a new holder. The two checks come first and return a refusal
 * with its message and field, without touching the database; GravaTransferencia does not call
 * them, so its caller has to. The save then locks the contract, writes the person, points the
 * contract at that person, records the transfer and its history, and adds the heirs under the new
 * transfer's key. These steps share one transaction, and a refusal in any of them is a throw that
 * undoes the ones before it.
 */
#include "contracts/TransferenciaDeConcessao.h"

#include "records/qrvHistorico.h"
#include "records/tbgPessoa.h"
#include "platform/core/DataHoraPtBr.h"
#include "platform/core/DocumentosBr.h"
#include "platform/db/Query.h"
#include "platform/db/RowLock.h"
#include "platform/db/StoredProc.h"
#include "platform/db/Transaction.h"
#include "registers/RegrasDePessoa.h"

#include <stdexcept>

using qrv::registros::contratos::GravaHistoricoContrato;

namespace qrv::contratos {

namespace {

using C = CampoDaTransferencia;

// Eleven zeros are refused apart from validaCPF, because their check digits work out as zero and
// arithmetic alone would accept them.
bool cpfValido(const QString& cpf) { return !cpf.isEmpty() && validaCPF(cpf) && cpf != QLatin1String("00000000000"); }

// Optional texts reach the procedures as Null when blank.
QVariant textoOuNulo(const QString& t) {
    const QString s = t.trimmed();
    return s.isEmpty() ? QVariant() : QVariant(s);
}

// Runs a procedure and refuses the transfer when it answers -1.
void executa(qrv::db::StoredProc& sp, const QString& recusa) {
    sp.execProc();
    // toStdString gives UTF-8, so whoever shows the exception's text has to read it as UTF-8 or
    // the accents break.
    if (sp.retorno() == -1) throw std::runtime_error(recusa.toStdString());
}

// Locks the contract's row to the end of the transaction and refuses the transfer when its holder is
// no longer the one the window was opened with: another workstation transferred the contract (or
// changed its holder) meanwhile, and a transfer from the old holder would rewrite the concession's
// history. A second transfer of the same contract waits here for the first one's commit.
void travaTitularAnterior(qrv::db::Connection& con, const DadosDaTransferencia& d) {
    qrv::db::Query contrato(con);
    // The locking query also brings idPessoa, so the holder compared below is the one under the
    // lock and cannot change before this transaction ends.
    if (!qrv::db::lockRow(contrato, QStringLiteral("qrvContrato"), QStringLiteral("idContrato"), d.idContrato,
                          QStringLiteral("idPessoa")))
        throw std::runtime_error("O contrato não foi encontrado; outra estação pode tê-lo excluído.");
    const int titular = contrato.asInteger(QStringLiteral("idPessoa"));
    if (titular == d.idPessoaAnterior) return;
    // From here on the transfer is already refused; the query only finds the current holder's name
    // for the message, with "outra pessoa" when that person has no row.
    qrv::db::Query nome(con);
    nome.setSql(QStringLiteral("SELECT nmPessoa FROM tbgPessoa WHERE idPessoa = :p"));
    nome.bind(QStringLiteral("p"), titular).open();
    const QString novo = nome.isEmpty() ? QStringLiteral("outra pessoa") : nome.asString(QStringLiteral("nmPessoa")).trimmed();
    throw std::runtime_error(QStringLiteral("O titular deste contrato passou a ser %1 enquanto esta transferência era "
                                            "preenchida. Feche a janela e confira o contrato.")
                                 .arg(novo)
                                 .toStdString());
}

// The new holder as the person record writes it.
qrv::registros::pessoas::DadosDaPessoa pessoaDoTitular(const DadosDaTransferencia& d) {
    qrv::registros::pessoas::DadosDaPessoa p;
    p.idPessoa = d.idPessoa;
    p.flPessoaFisica = d.flPessoaFisica;
    p.nmPessoa = d.nome;
    p.cdTelefones = d.telefones;
    p.dsEmail = d.email;
    // A company ends here. The fields of a natural person keep the record's defaults, so values
    // still held in the transfer's data are not carried over.
    if (!d.flPessoaFisica) {
        p.nmRazaoSocial = d.razaoSocial;
        p.cdCNPJ = d.cnpj;
        return p;
    }
    p.dtNascimento = d.nascimento;
    p.flMasculino = d.masculino;
    p.cdCPF = d.cpf;
    p.cdRG = d.rg;
    p.idEstadoCivil = d.idEstadoCivil;
    p.idProfissao = d.idProfissao;
    p.idCidadeNascimento = d.idCidadeNascimento;
    p.idReligiao = d.idReligiao;
    p.dsApelido = d.apelido;
    p.cdFoneSMS = d.celular;
    return p;
}

void gravaTitular(qrv::db::Connection& con, const DadosDaTransferencia& d, const QString& nmLogin) {
    // The flag that picks the procedure is the same one pessoaDoTitular goes by, so the fields
    // filled match the procedure called.
    qrv::db::StoredProc sp(con, d.flPessoaFisica ? QStringLiteral("SPNUtbgPessoaFisica2") : QStringLiteral("SPNUtbgPessoaJuridica2"));
    qrv::registros::pessoas::PreencheParametros(sp, pessoaDoTitular(d), nmLogin);
    executa(sp, QStringLiteral("O cadastro do novo titular recusou os dados informados."));
}

void gravaContrato(qrv::db::Connection& con, const DadosDaTransferencia& d, int idUsuario) {
    qrv::db::StoredProc sp(con, QStringLiteral("SPUqrvContratoTransferencia"));
    sp.setValue(QStringLiteral("@idContrato"), d.idContrato);
    // The new holder, whose person record gravaTitular has written just before.
    sp.setValue(QStringLiteral("@idPessoa"), d.idPessoa);
    // The parents' names belong to a natural person; for a company both go as Null even if the
    // data holds them.
    sp.setValue(QStringLiteral("@nmPai"), d.flPessoaFisica ? textoOuNulo(d.nmPai) : QVariant());
    sp.setValue(QStringLiteral("@nmMae"), d.flPessoaFisica ? textoOuNulo(d.nmMae) : QVariant());
    sp.setValue(QStringLiteral("@idLogradouro"), d.idLogradouro);
    sp.setValue(QStringLiteral("@nnEndereco"), textoOuNulo(d.numero));
    sp.setValue(QStringLiteral("@dsComplementoEndereco"), textoOuNulo(d.complemento));
    sp.setValue(QStringLiteral("@dsPontoRefEndereco"), textoOuNulo(d.pontoReferencia));
    sp.setValue(QStringLiteral("@idUsuario"), idUsuario);
    sp.setValue(QStringLiteral("@flPessoaFisica"), d.flPessoaFisica);
    executa(sp, QStringLiteral("O contrato não pôde ser atualizado com o novo titular."));
}

int gravaRegistroDaTransferencia(qrv::db::Connection& con, const DadosDaTransferencia& d, int idUsuario) {
    qrv::db::StoredProc sp(con, QStringLiteral("SPIqrvTransferenciaConcessao"));
    sp.setValue(QStringLiteral("@idContrato"), d.idContrato);
    sp.setValue(QStringLiteral("@idPessoaAnterior"), d.idPessoaAnterior);
    sp.setValue(QStringLiteral("@idPessoaNova"), d.idPessoa);
    // The old address comes from the transfer's data and not from the contract's row, which
    // gravaContrato has already overwritten.
    sp.setValue(QStringLiteral("@idLogradouroAnterior"), d.idLogradouroAnterior);
    sp.setValue(QStringLiteral("@idLogradouroNovo"), d.idLogradouro);
    sp.setValue(QStringLiteral("@nnEnderecoAnterior"), textoOuNulo(d.nnEnderecoAnterior));
    sp.setValue(QStringLiteral("@nnEnderecoNovo"), textoOuNulo(d.numero));
    sp.setValue(QStringLiteral("@idUsuario"), idUsuario);
    sp.setValue(QStringLiteral("@flEmVida"), d.flEmVida);
    executa(sp, QStringLiteral("O registro da transferência foi recusado."));
    // An output of the procedure, read after executa has let the answer pass. The heirs' rows are
    // tied to this key.
    return sp.asInteger(QStringLiteral("@idTransferencia"));
}

// Writes one heir under the transfer. The texts go as typed, without the trim or the Null for
// blanks used elsewhere: VerificaHerdeiro refuses blank ones, and the caller is expected to have
// asked it for each heir.
void gravaHerdeiro(qrv::db::Connection& con, int idTransferencia, const HerdeiroDaTransferencia& h) {
    qrv::db::StoredProc sp(con, QStringLiteral("SPIqrvHerdeirosTransferencia"));
    sp.setValue(QStringLiteral("@idTransferencia"), idTransferencia);
    sp.setValue(QStringLiteral("@nmHerdeiro"), h.nome);
    sp.setValue(QStringLiteral("@cdCPF"), h.cpf);
    sp.setValue(QStringLiteral("@cdRG"), h.rg);
    sp.setValue(QStringLiteral("@idParentesco"), h.idParentesco);
    executa(sp, QStringLiteral("O herdeiro %1 foi recusado.").arg(h.nome));
}

}  // namespace

int IdadeEmPeriodos(const QDate& nascimento, const QDateTime& agora) {
    // Four periods are 1461 days; the seconds between the two instants, without sign.
    const qint64 segundos = qAbs(QDateTime(nascimento, QTime(0, 0)).secsTo(agora));
    // One period is 365.25 days and not a calendar year. Multiplying by 4 before dividing keeps
    // the arithmetic in whole numbers, and the division cuts the fraction: 6574 whole days give
    // 26296 / 1461, cut to 17, and 6575 give 18. An invalid date gives 0, because secsTo answers 0
    // for it.
    return static_cast<int>(segundos * 4 / (1461LL * 86400));
}

// Stops at the first gap, in the order name, CPF, RG and relationship, so an heir with two gaps is
// refused once for each. A relationship key of 0 or less means that none was chosen.
std::optional<RecusaDaTransferencia> VerificaHerdeiro(const HerdeiroDaTransferencia& h) {
    if (h.nome.trimmed().isEmpty()) return RecusaDaTransferencia{QStringLiteral("Informe o Nome do Herdeiro!"), false, C::Herdeiro};
    if (!cpfValido(h.cpf))
        return RecusaDaTransferencia{QStringLiteral("O CPF é Obrigatório E/OU foi Informado Errado!"), false, C::CPFHerdeiro};
    if (h.rg.trimmed().isEmpty()) return RecusaDaTransferencia{QStringLiteral("O RG é Obrigatório!"), false, C::RGHerdeiro};
    if (h.idParentesco <= 0) return RecusaDaTransferencia{QStringLiteral("O PARENTESCO é Obrigatório!"), false, C::Parentesco};
    return std::nullopt;
}

// Returns the first failure, with the tests split by kind of holder and the address tested for
// both. The current instant comes in as a parameter, so the age rule reads no clock of its own.
std::optional<RecusaDaTransferencia> VerificaCamposObrigatorios(const DadosDaTransferencia& d, const QDateTime& dtServidor) {
    if (d.idPessoa <= 0) return RecusaDaTransferencia{QStringLiteral("Informe o Novo Titular!"), false, C::Titular};
    if (d.flPessoaFisica) {
        if (!cpfValido(d.cpf))
            return RecusaDaTransferencia{QStringLiteral("O CPF Do Titular é Obrigatório E/OU foi Informado Errado!"), false, C::CPF};
        // The order of the next tests matters: the future and age rules read through `nascimento`,
        // which is empty when the text is not a date, so that case has to be refused before them.
        const auto nascimento = leDataHora(d.nascimento);
        if (!validaData(d.nascimento, true) || !nascimento)
            return RecusaDaTransferencia{QStringLiteral("A data de Nascimento é Obrigatório E/OU foi Informado inválida!"), true,
                                         C::Nascimento};
        // A date after today would pass the age rule, whose difference has no sign.
        if (nascimento->date() > dtServidor.date())
            return RecusaDaTransferencia{QStringLiteral("A data de Nascimento Não pode ser uma Data Futura!"), true, C::Nascimento};
        // Born on 10 May 2010 and checked on 10 May 2024 at midnight, 5114 days give 20456 / 1461,
        // cut to 14, and a refusal. 18 is the first age that passes.
        if (IdadeEmPeriodos(nascimento->date(), dtServidor) <= 17)
            return RecusaDaTransferencia{QStringLiteral("O Novo Titular Não pode Ser Menor de Idade!"), true, C::Nascimento};
        // The mobile counts as a telephone for contact.
        if (d.telefones.trimmed().isEmpty() && d.celular.isEmpty())
            return RecusaDaTransferencia{QStringLiteral("Informe Pelo Menos Um telefone para Contato!"), false, C::Telefones};
        // A filled telephone does not skip this test: a mobile that CelularIncompleto reports is
        // refused all the same.
        if (qrv::registers::CelularIncompleto(d.celular))
            return RecusaDaTransferencia{qrv::registers::MensagemDeCelularIncompleto(), false, C::Celular};
    } else {
        if (d.cnpj.isEmpty() || !validaCNPJ(d.cnpj))
            return RecusaDaTransferencia{QStringLiteral("O CNPJ Do Titular é Obrigatório E/OU foi Informado Errado!"), false, C::CNPJ};
        // The mobile does not count for a company, and pessoaDoTitular does not pass it on for one
        // either.
        if (d.telefones.trimmed().isEmpty())
            return RecusaDaTransferencia{QStringLiteral("Informe Pelo Menos Um telefone para Contato!"), false, C::TelefonesPJ};
        if (d.razaoSocial.trimmed().isEmpty())
            return RecusaDaTransferencia{QStringLiteral("Informe a razão Social!"), false, C::RazaoSocial};
    }
    // Asked of both kinds of holder, because gravaContrato writes this address over the contract's
    // old one.
    if (d.idLogradouro <= 0) return RecusaDaTransferencia{QStringLiteral("Informe o Novo Endereço!"), false, C::Logradouro};
    if (d.numero.trimmed().isEmpty()) return RecusaDaTransferencia{QStringLiteral("Informe o Nº do Endereço!"), false, C::Numero};
    return std::nullopt;
}

QString HistoricoDaTransferencia(bool emVida) {
    // The text is stored with the contract's history, so a new wording here leaves the rows
    // already written with the old one.
    return QStringLiteral("Transferência de Concessão em ") + (emVida ? QStringLiteral("Vida") : QStringLiteral("Pós Morte"));
}

int GravaTransferencia(qrv::db::Connection& con, const DadosDaTransferencia& d, int idUsuario, const QString& nmLogin) {
    return qrv::db::inTransaction(con, [&] {
        // Comes first so that nothing is written before the expected holder is confirmed, and so
        // that a second transfer waits here and not halfway through.
        travaTitularAnterior(con, d);
        // The person goes before the contract, which is then pointed at that record.
        gravaTitular(con, d, nmLogin);
        gravaContrato(con, d, idUsuario);
        const int idTransferencia = gravaRegistroDaTransferencia(con, d, idUsuario);
        GravaHistoricoContrato(con, d.idContrato, idUsuario, false, HistoricoDaTransferencia(d.flEmVida));
        // Last, because each heir needs the transfer's key. One refused heir throws and takes the
        // whole transfer back; with no heirs the transfer stands without them.
        for (const HerdeiroDaTransferencia& h : d.herdeiros) gravaHerdeiro(con, idTransferencia, h);
        return idTransferencia;
    });
}

}  // namespace qrv::contratos
