// The help-desk protocol procedures: SPIproProtocolo2, SPUproProtocolo_AlteraStatus,
// SPUproProtocolo_RejeicaoLida (proProtocolo), SPIproArquivoProtocolo, SPDproArquivoProtocolo
// (proArquivoProtocolo) and SPIproHistorico2 (proHistorico). Each reports through @Retorno: 1 when it
// wrote, -1 when it refused and wrote nothing.
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"

using qrv::db::ProcCall;
using qrv::db::Query;
using namespace qrv::db::sig;

namespace {

// A text parameter as the column takes it: Null when blank, at most `largura` characters.
QVariant texto(const ProcCall& c, const QString& parametro, int largura = 0) {
    const QString t = c.str(parametro);
    if (c.isNull(parametro) || t.trimmed().isEmpty()) return {};
    return largura > 0 ? t.left(largura) : t;
}

// Whether `sql` (with :id bound to `id`) finds a row.
bool existe(ProcCall& c, const QString& sql, const QVariant& id) {
    if (id.isNull()) return false;
    Query q(c.con);
    q.setSql(sql);
    q.bind(QStringLiteral("id"), id);
    q.open();
    return !q.eof();
}

bool protocoloExiste(ProcCall& c) {
    return existe(c, QStringLiteral("SELECT 1 FROM proProtocolo WHERE idProtocolo = :id"), c.value(QStringLiteral("@idProtocolo")));
}

void recusa(ProcCall& c) { c.setOutput(QStringLiteral("@Retorno"), -1); }

}  // namespace

QRV_PROCEDURE("SPIproProtocolo2",
              {{"@idProtocolo", Int, Out},
               {"@nnProtocolo", Int},
               {"@dtProtocolo", DateTime},
               {"@dsTitulo", Str, In, 50},
               {"@dsEMail", Str, In, 50},
               {"@dsTelefone", Str, In, 30},
               {"@dsSolicitacao", Memo},
               {"@idSolicitante", Int},
               {"@idFilial", Int},
               {"@idStatusSolicitacao", Int},
               {"@idStatusProducao", Int},
               {"@dtPrevisao", DateTime},
               {"@dtConclusao", DateTime},
               {"@nmResponsavel", Str, In, 50},
               {"@idAssunto", Int},
               {"@flRejeicaoLida", Bool},
               {"@Retorno", Int, Out}},
              [](ProcCall& c) {
    // Writes a protocol under the next protocol number, taken and advanced in one statement (the
    // row lock keeps two workstations from sharing one; a number passed in is not used). Re-checks
    // title, requester, subject and both statuses; returns @idProtocolo, or -1 without writing.
    const QVariant titulo = texto(c, QStringLiteral("@dsTitulo"), 50);
    const bool valido =
        !titulo.isNull() && c.integer(QStringLiteral("@idSolicitante")) > 0 &&
        existe(c, QStringLiteral("SELECT 1 FROM proAssuntoDestino WHERE idAssunto = :id"), c.value(QStringLiteral("@idAssunto"))) &&
        existe(c, QStringLiteral("SELECT 1 FROM proStatusSolicitacao WHERE idStatusSolicitacao = :id"),
               c.value(QStringLiteral("@idStatusSolicitacao"))) &&
        existe(c, QStringLiteral("SELECT 1 FROM proStatusProducao WHERE idStatusProducao = :id"),
               c.value(QStringLiteral("@idStatusProducao")));
    if (!valido) return recusa(c);

    Query numero(c.con);
    numero.setSql(QStringLiteral("UPDATE proNumeracaoProtocolo SET nnUltimoProtocolo = nnUltimoProtocolo + 1 "
                                 "RETURNING nnUltimoProtocolo"));
    numero.open();

    Query q(c.con);
    q.setSql(QStringLiteral(
        "INSERT INTO proProtocolo (nnProtocolo, dtProtocolo, dsTitulo, dsEmail, dsTelefone, dsSolicitacao, idSolicitante, "
        "idFilial, idStatusSolicitacao, idStatusProducao, dtPrevisao, dtConclusao, nmResponsavel, idAssunto, flRejeicaoLida) "
        "VALUES (:numero, COALESCE(:data, GETDATE()), :titulo, :email, :telefone, :solicitacao, :solicitante, :filial, "
        ":statusSolicitacao, :statusProducao, :previsao, :conclusao, :responsavel, :assunto, :lida) RETURNING idProtocolo"));
    q.bind(QStringLiteral("numero"), numero.asInteger(QStringLiteral("nnUltimoProtocolo")));
    q.bind(QStringLiteral("data"), c.value(QStringLiteral("@dtProtocolo")));
    q.bind(QStringLiteral("titulo"), titulo);
    q.bind(QStringLiteral("email"), texto(c, QStringLiteral("@dsEMail"), 50));
    q.bind(QStringLiteral("telefone"), texto(c, QStringLiteral("@dsTelefone"), 30));
    q.bind(QStringLiteral("solicitacao"), texto(c, QStringLiteral("@dsSolicitacao")));
    q.bind(QStringLiteral("solicitante"), c.value(QStringLiteral("@idSolicitante")));
    q.bind(QStringLiteral("filial"), c.value(QStringLiteral("@idFilial")));
    q.bind(QStringLiteral("statusSolicitacao"), c.value(QStringLiteral("@idStatusSolicitacao")));
    q.bind(QStringLiteral("statusProducao"), c.value(QStringLiteral("@idStatusProducao")));
    q.bind(QStringLiteral("previsao"), c.value(QStringLiteral("@dtPrevisao")));
    q.bind(QStringLiteral("conclusao"), c.value(QStringLiteral("@dtConclusao")));
    q.bind(QStringLiteral("responsavel"), texto(c, QStringLiteral("@nmResponsavel"), 50));
    q.bind(QStringLiteral("assunto"), c.value(QStringLiteral("@idAssunto")));
    q.bind(QStringLiteral("lida"), c.flag(QStringLiteral("@flRejeicaoLida")) ? 1 : 0);
    q.open();
    c.setOutput(QStringLiteral("@idProtocolo"), q.asInteger(QStringLiteral("idProtocolo")));
    c.setOutput(QStringLiteral("@Retorno"), 1);
});

QRV_PROCEDURE("SPUproProtocolo_AlteraStatus",
              {{"@idProtocolo", Int}, {"@idStatusSolicitacao", Int}, {"@idStatusProducao", Int}, {"@Retorno", Int, Out}},
              [](ProcCall& c) {
    // Writes both statuses of the protocol. The requester's answers to a concluded protocol
    // (approval: request 4 and work 5; reproval: 1 and 1) are taken only while the protocol is still
    // concluded (work status 6), re-checked in the same statement that writes. Unknown statuses or
    // protocol: -1 without writing.
    const int solicitacao = c.integer(QStringLiteral("@idStatusSolicitacao"));
    const int producao = c.integer(QStringLiteral("@idStatusProducao"));
    if (!existe(c, QStringLiteral("SELECT 1 FROM proStatusSolicitacao WHERE idStatusSolicitacao = :id"), solicitacao) ||
        !existe(c, QStringLiteral("SELECT 1 FROM proStatusProducao WHERE idStatusProducao = :id"), producao))
        return recusa(c);
    const bool respostaDoSolicitante = (solicitacao == 4 && producao == 5) || (solicitacao == 1 && producao == 1);
    Query q(c.con);
    q.setSql(QStringLiteral("UPDATE proProtocolo SET idStatusSolicitacao = :solicitacao, idStatusProducao = :producao "
                            "WHERE idProtocolo = :id") +
             (respostaDoSolicitante ? QStringLiteral(" AND idStatusProducao = 6") : QString()));
    q.bind(QStringLiteral("solicitacao"), solicitacao);
    q.bind(QStringLiteral("producao"), producao);
    q.bind(QStringLiteral("id"), c.integer(QStringLiteral("@idProtocolo")));
    c.setOutput(QStringLiteral("@Retorno"), q.exec() > 0 ? 1 : -1);
});

QRV_PROCEDURE("SPUproProtocolo_RejeicaoLida",
              {{"@idProtocolo", Int}, {"@flRejeicaoLida", Bool}, {"@Retorno", Int, Out}},
              [](ProcCall& c) {
    // Writes whether the requester has read the rejection; -1 when the protocol is not there.
    Query q(c.con);
    q.setSql(QStringLiteral("UPDATE proProtocolo SET flRejeicaoLida = :lida WHERE idProtocolo = :id"));
    q.bind(QStringLiteral("lida"), c.flag(QStringLiteral("@flRejeicaoLida")) ? 1 : 0);
    q.bind(QStringLiteral("id"), c.integer(QStringLiteral("@idProtocolo")));
    c.setOutput(QStringLiteral("@Retorno"), q.exec() > 0 ? 1 : -1);
});

QRV_PROCEDURE("SPIproArquivoProtocolo",
              {{"@idArquivoProtocolo", Int, Out},
               {"@idProtocolo", Int},
               {"@nmArquivo", Str},
               {"@dsTamanho", Str},
               {"@Retorno", Int, Out}},
              [](ProcCall& c) {
    // Registers an attachment of a protocol; re-checks that the protocol exists and the name is
    // given. Returns @idArquivoProtocolo, or -1 without writing.
    const QVariant nome = texto(c, QStringLiteral("@nmArquivo"), 255);
    if (nome.isNull() || !protocoloExiste(c)) return recusa(c);
    Query q(c.con);
    q.setSql(QStringLiteral("INSERT INTO proArquivoProtocolo (idProtocolo, nmArquivo, dsTamanho) "
                            "VALUES (:protocolo, :nome, :tamanho) RETURNING idArquivoProtocolo"));
    q.bind(QStringLiteral("protocolo"), c.integer(QStringLiteral("@idProtocolo")));
    q.bind(QStringLiteral("nome"), nome);
    q.bind(QStringLiteral("tamanho"), texto(c, QStringLiteral("@dsTamanho"), 30));
    q.open();
    c.setOutput(QStringLiteral("@idArquivoProtocolo"), q.asInteger(QStringLiteral("idArquivoProtocolo")));
    c.setOutput(QStringLiteral("@Retorno"), 1);
});

QRV_PROCEDURE("SPDproArquivoProtocolo", {{"@idArquivoProtocolo", Int}, {"@Retorno", Int, Out}}, [](ProcCall& c) {
    // Removes an attachment's row (the stored object is the caller's); -1 when it is not there.
    Query q(c.con);
    q.setSql(QStringLiteral("DELETE FROM proArquivoProtocolo WHERE idArquivoProtocolo = :id"));
    q.bind(QStringLiteral("id"), c.integer(QStringLiteral("@idArquivoProtocolo")));
    c.setOutput(QStringLiteral("@Retorno"), q.exec() > 0 ? 1 : -1);
});

QRV_PROCEDURE("SPIproHistorico2",
              {{"@idHistorico", Int, Out},
               {"@dtHistorico", DateTime},
               {"@dsHistorico", Str},
               {"@idUsuario", Int},
               {"@idProtocolo", Int},
               {"@idEquipamento", Int},
               {"@Retorno", Int, Out}},
              [](ProcCall& c) {
    // Adds a history entry to a protocol (dated now when no date is given); re-checks the protocol
    // and the equipment when one is named. Returns @idHistorico, or -1 without writing.
    const QVariant equipamento = c.value(QStringLiteral("@idEquipamento"));
    if (!protocoloExiste(c) ||
        (!equipamento.isNull() &&
         !existe(c, QStringLiteral("SELECT 1 FROM proEquipamento WHERE idEquipamento = :id"), equipamento)))
        return recusa(c);
    Query q(c.con);
    q.setSql(QStringLiteral("INSERT INTO proHistorico (dtHistorico, dsHistorico, idUsuario, idProtocolo, idEquipamento) "
                            "VALUES (COALESCE(:data, GETDATE()), :texto, :usuario, :protocolo, :equipamento) "
                            "RETURNING idHistorico"));
    q.bind(QStringLiteral("data"), c.value(QStringLiteral("@dtHistorico")));
    q.bind(QStringLiteral("texto"), c.value(QStringLiteral("@dsHistorico")));
    q.bind(QStringLiteral("usuario"), c.value(QStringLiteral("@idUsuario")));
    q.bind(QStringLiteral("protocolo"), c.integer(QStringLiteral("@idProtocolo")));
    q.bind(QStringLiteral("equipamento"), equipamento);
    q.open();
    c.setOutput(QStringLiteral("@idHistorico"), q.asInteger(QStringLiteral("idHistorico")));
    c.setOutput(QStringLiteral("@Retorno"), 1);
});
