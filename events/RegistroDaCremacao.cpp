/*
 * Writes a cremation's services, attachments and history and prepares the queries of its prints.
 * Changes to services and attachment rows run inside tryInTransaction together with their history
 * line; a procedure's failure code becomes an exception there, so that a half-done change isn't
 * kept. Attachments live in two places, the cloud storage and a database row that holds the stored
 * name, and the storage can't take part in the transaction, so the order of the two steps matters
 * in each attachment function. Service functions report failure as false, attachment functions
 * throw FalhaDoAnexoCremacao with a text for the user.
 */
#include "events/RegistroDaCremacao.h"

#include "app/ChavesDeArmazenamento.h"
#include "app/Geral.h"
#include "app/GeralArquivos.h"
#include "app/Local.h"
#include "platform/db/Dialect.h"
#include "platform/db/Transaction.h"

#include <QDir>
#include <QFileInfo>

using qrv::app::ChaveDoObjeto;
using qrv::app::NomeArmazenado;
using qrv::app::NomeSemCarimbo;
using qrv::app::TPastaDaNuvem;

namespace qrv::eventos {

namespace {

// Text that is empty or only blanks goes to the database as NULL, any other text trimmed.
QVariant TextoOuNuloCremacao(const QString& t) {
    const QString s = t.trimmed();
    return s.isEmpty() ? QVariant() : QVariant(s);
}
// Zero and negative numbers mean "not chosen" and go as NULL, so no foreign key of 0 is sent.
QVariant ChaveOuNuloCremacao(int chave) { return chave > 0 ? QVariant(chave) : QVariant(); }
// The column takes a date with time, so a valid date goes in at midnight and an invalid one as
// NULL.
QVariant DataOuNuloCremacao(const QDate& d) { return d.isValid() ? QVariant(QDateTime(d, QTime(0, 0))) : QVariant(); }

const QString kHistoricoArquivoIncluido = QStringLiteral("INCLUSÃO ARQUIVO.");
const QString kHistoricoArquivoRemovido = QStringLiteral("REMOÇÃO ARQUIVO.");
const QString kHistoricoArquivoBaixado = QStringLiteral("ARQUIVO BAIXADO.");

QString ChaveDoAnexoCremacao(const QString& nome) { return ChaveDoObjeto(TPastaDaNuvem::Cremacao, nome); }

// The stored name of the cremation's attachment `idArquivo` (empty when it has no such row).
QString NomeDoAnexoCremacao(qrv::db::Connection& con, int idCremacao, int idArquivo) {
    qrv::db::Query q(con);
    // Both ids are in the condition, so an attachment of another cremation counts as not found.
    // The removal procedure gets only idArquivo, which makes this lookup the one check that the
    // two belong together.
    q.setSql(QStringLiteral("SELECT nmArquivo FROM qrvArquivoCremacao WHERE idArquivo = :a AND idCremacao = :c"));
    q.bind(QStringLiteral("a"), idArquivo).bind(QStringLiteral("c"), idCremacao).open();
    return q.isEmpty() ? QString() : q.asString(QStringLiteral("nmArquivo")).trimmed();
}

// A storage call that either succeeds or throws FalhaDoAnexoCremacao with `recusa` (or the client's reason).
template <class F>
void NoArmazenamentoCremacao(F chamada, const char* recusa) {
    // The client can fail in two ways, by returning false or by throwing. Both become
    // FalhaDoAnexoCremacao, so callers handle one type; the client's own reason is kept when it
    // threw, and recusa is used when it merely returned false.
    bool ok = false;
    try {
        ok = chamada();
    } catch (const std::exception& e) {
        throw FalhaDoAnexoCremacao(e.what());
    }
    if (!ok) throw FalhaDoAnexoCremacao(recusa);
}

}  // namespace

// Only fills the parameters; running the procedure and reading its result is left to the caller.
// The same list serves insertion and update, apart from the ids and the flag that depend on
// insercao.
void PreencheCremacao(qrv::db::StoredProc& sp, const DadosDaCremacao& d, bool insercao) {
    const auto s = [&sp](const char* nome, const QVariant& v) { sp.setValue(QString::fromLatin1(nome), v); };
    s("@idCremacao", insercao ? QVariant() : QVariant(d.idCremacao));
    s("@idTipoDocumentoEvento", ChaveOuNuloCremacao(d.idTipoDocumentoEvento));
    s("@idCartorio", ChaveOuNuloCremacao(d.idCartorio));
    s("@idTipoSepultamento", ChaveOuNuloCremacao(d.idTipoSepultamento));
    s("@idFunerariaPrestadora", ChaveOuNuloCremacao(d.idFunerariaPrestadora));
    s("@dtEvento", d.dtEvento);
    // The cut to 250 characters comes before the trim, so the stored comment may be shorter than
    // 250 but not longer.
    s("@dsComentario", TextoOuNuloCremacao(d.dsComentario.left(250)));
    s("@dsCausaMorte", TextoOuNuloCremacao(d.dsCausaMorte));
    s("@dsObservacoes", TextoOuNuloCremacao(d.dsObservacoes));
    s("@cdDeclaracaoObito", TextoOuNuloCremacao(d.cdDeclaracaoObito));
    s("@cdCertidaoObito", TextoOuNuloCremacao(d.cdCertidaoObito));
    s("@cdLivroObito", TextoOuNuloCremacao(d.cdLivroObito));
    s("@cdGuiaSepultamento", TextoOuNuloCremacao(d.cdGuiaSepultamento));
    s("@nnFolhaLivroObito", TextoOuNuloCremacao(d.nnFolhaLivroObito));
    s("@cdCertidaoObitoMatricula", TextoOuNuloCremacao(d.cdCertidaoObitoMatricula));
    s("@dsOutrosDocumentos", TextoOuNuloCremacao(d.dsOutrosDocumentos));
    s("@nnLivroSepultamento", TextoOuNuloCremacao(d.nnLivroSepultamento));
    s("@nnPaginaSepultamento", TextoOuNuloCremacao(d.nnPaginaSepultamento));
    s("@nnOrdemSepultamento", TextoOuNuloCremacao(d.nnOrdemSepultamento));
    s("@idTipoEvento", d.idTipoEvento);
    s("@dtEventoFinal", d.dtEventoFinal);
    // Not a key, but it follows the same rule: 0 is written as NULL.
    s("@nnCremacaoForno", ChaveOuNuloCremacao(d.nnCremacaoForno));
    // Passed on as it is, unlike the optional keys: a 0 here would reach the procedure as 0, not
    // as NULL.
    s("@idPessoaSignatario", d.idPessoaSignatario);
    s("@nmOperador", TextoOuNuloCremacao(d.nmOperador));
    s("@cdMicroFilmagem", TextoOuNuloCremacao(d.cdMicroFilmagem));
    s("@idLogradouroSignatario", ChaveOuNuloCremacao(d.idLogradouroSignatario));
    s("@nnEndereco", TextoOuNuloCremacao(d.nnEndereco));
    s("@dsComplemento", TextoOuNuloCremacao(d.dsComplemento));
    // Sent only on insertion, while the ids of the deceased and of the body member are sent only
    // on update, when those records already exist.
    if (insercao) s("@flCadastroFalecido", d.Falecido);
    s("@dsPontoRef", TextoOuNuloCremacao(d.dsPontoRef));
    if (!insercao) s("@idFalecido", d.idFalecido);
    s("@idReligiao", ChaveOuNuloCremacao(d.idReligiao));
    s("@nmFalecido", TextoOuNuloCremacao(d.nmFalecido));
    s("@dtNascimento", DataOuNuloCremacao(d.dtNascimento));
    s("@dtFalecimento", DataOuNuloCremacao(d.dtFalecimento));
    s("@nmPai", TextoOuNuloCremacao(d.nmPai));
    s("@nmMae", TextoOuNuloCremacao(d.nmMae));
    s("@flMasculino", d.flMasculino);
    s("@nmLogradouro", TextoOuNuloCremacao(d.nmLogradouro));
    s("@nnEnderecoFalecido", TextoOuNuloCremacao(d.nnEnderecoFalecido));
    s("@nmBairro", TextoOuNuloCremacao(d.nmBairro));
    s("@nmCidade", TextoOuNuloCremacao(d.nmCidade));
    s("@dsComplementoFalecido", TextoOuNuloCremacao(d.dsComplementoFalecido));
    s("@cdCEP", TextoOuNuloCremacao(d.cdCEP));
    // A count of 0 is written as NULL as well.
    s("@qtFilhos", ChaveOuNuloCremacao(d.qtFilhos));
    s("@idParentesco", ChaveOuNuloCremacao(d.idParentesco));
    s("@dsPontoRefReside", TextoOuNuloCremacao(d.dsPontoRefReside));
    if (!insercao) s("@idMembroCorpo", d.idMembroCorpo);
    s("@nmPessoa", TextoOuNuloCremacao(d.nmPessoa));
    s("@nmMaeMembro", TextoOuNuloCremacao(d.nmMaeMembro));
    s("@cdCPF", TextoOuNuloCremacao(d.cdCPF));
    s("@cdRG", TextoOuNuloCremacao(d.cdRG));
    s("@nmMembros", TextoOuNuloCremacao(d.nmMembros));
}

// The codes used in this file are "I" for an inclusion, "D" for a removal and "U" for a download.
// Code and text are both QString, with the code first, so swapped arguments would still compile.
void GravaHistoricoCremacao(qrv::db::Connection& con, int idCremacao, int idUsuario, const QString& operacao,
                            const QString& texto) {
    qrv::db::StoredProc sp(con, QStringLiteral("SPIqrvCremacaoHistorico"));
    sp.setValue(QStringLiteral("@idCremacao"), idCremacao);
    sp.setValue(QStringLiteral("@idUsuario"), idUsuario);
    sp.setValue(QStringLiteral("@dsHistorico"), texto);
    sp.setValue(QStringLiteral("@dsOperacao"), operacao);
    sp.execProc();
    // Throwing instead of returning a flag lets a missing history line undo the change it
    // describes when the caller is inside tryInTransaction.
    if (sp.retorno() == -1) throw std::runtime_error("cremation history not written");
}

bool IncluiServicoCremacao(qrv::db::Connection& con, int idCremacao, int idServico, const QString& nmServico, int idUsuario,
                           const QList<int>& funcionarios) {
    // The service, its employees and the history line stand or fall together: an exception from
    // any step gives up the whole insertion.
    return qrv::db::tryInTransaction(con, [&] {
        qrv::db::StoredProc sp(con, QStringLiteral("SPIqrvServicoPrestadoCremacao"));
        sp.setValue(QStringLiteral("@idCremacao"), idCremacao);
        sp.setValue(QStringLiteral("@idServico"), idServico);
        sp.setValue(QStringLiteral("@idUsuario"), idUsuario);
        sp.execProc();
        // The id made by the first procedure links each employee row to the service, so it has to
        // be checked before the loop. An empty employee list is accepted and records the service
        // alone.
        const int idServicoCremacao = sp.asInteger(QStringLiteral("@idServicoCremacao"));
        if (idServicoCremacao <= 0) throw std::runtime_error("service not written");
        for (int idFuncionario : funcionarios) {
            qrv::db::StoredProc f(con, QStringLiteral("SPIqrvServicoFuncionarioCremacao"));
            f.setValue(QStringLiteral("@idServicoCremacao"), idServicoCremacao);
            f.setValue(QStringLiteral("@idFuncionario"), idFuncionario);
            f.execProc();
            // This procedure reports through its own parameter, where zero or less is a failure,
            // not through the -1 that retorno() gives elsewhere.
            if (f.asInteger(QStringLiteral("@Retorno")) <= 0) throw std::runtime_error("employee not written");
        }
        GravaHistoricoCremacao(con, idCremacao, idUsuario, QStringLiteral("I"),
                               QStringLiteral("INCLUSÃO SERVIÇOS PRESTADO: ") + nmServico);
    });
}

bool ExcluiServicoCremacao(qrv::db::Connection& con, int idCremacao, int idServicoCremacao, const QString& nmServico,
                           int idUsuario) {
    return qrv::db::tryInTransaction(con, [&] {
        qrv::db::StoredProc sp(con, QStringLiteral("SPDqrvServicoPrestadoCremacao"));
        sp.setValue(QStringLiteral("@idServicoCremacao"), idServicoCremacao);
        sp.execProc();
        if (sp.retorno() == -1) throw std::runtime_error("service not removed");
        // Written after the removal and in the same transaction, so the history doesn't tell of a
        // removal that was refused. The name comes from the caller and is not read back from the
        // row.
        GravaHistoricoCremacao(con, idCremacao, idUsuario, QStringLiteral("D"),
                               QStringLiteral("REMOÇÃO DO SERVIÇO PRESTADO: ") + nmServico);
    });
}

// ---- Attached files -----------------------------------------------------------------------------------

QString AnexaArquivoCremacao(qrv::db::Connection& con, int idCremacao, int idUsuario, const QString& arquivoLocal) {
    // The server's time goes into the stored name. This one name gives both the storage key and
    // the nmArquivo of the row, which is how download and removal find the object again.
    const QString nome = NomeArmazenado(TPastaDaNuvem::Cremacao, con.serverNow(), arquivoLocal);
    const QString chave = ChaveDoAnexoCremacao(nome);
    const QString bucket = objLocal->BucketDeArmazenamento();
    // The upload comes before the row: if it fails, nothing has been written to the database, and
    // no row points to an object that was never stored.
    NoArmazenamentoCremacao([&] { return objLocal->AWS_S3_EnviarArquivo(bucket, arquivoLocal, chave); },
                            "O armazenamento em nuvem recusou o arquivo.");
    const bool gravou = qrv::db::tryInTransaction(con, [&] {
        qrv::db::StoredProc sp(con, QStringLiteral("SPIqrvArquivoCremacao"));
        sp.setValue(QStringLiteral("@idCremacao"), idCremacao);
        sp.setValue(QStringLiteral("@nmArquivo"), nome);
        // The size is measured on the local file, which must therefore still exist after the
        // upload.
        sp.setValue(QStringLiteral("@dsTamanho"), FormatarTamanhoDeArquivo(TamanhoDoArquivo(arquivoLocal)));
        sp.execProc();
        if (sp.asInteger(QStringLiteral("@idArquivo")) <= 0) throw std::runtime_error("attachment not recorded");
        GravaHistoricoCremacao(con, idCremacao, idUsuario, QStringLiteral("I"), kHistoricoArquivoIncluido);
    });
    if (!gravou) {
        // An object without its row would stay in the storage unseen: take it back out.
        try {
            // Whether this removal works is ignored on purpose: the user should see the failure to
            // record the attachment, not a second error from the cleanup.
            objLocal->AWS_S3_DeletarArquivo(bucket, chave);
        } catch (const std::exception&) {
        }
        throw FalhaDoAnexoCremacao("O anexo não pôde ser registrado na cremação.");
    }
    return nome;
}

// Turns a caption into a bare file name for the download folder: "docs\laudo.pdf" gives
// "laudo.pdf" and "a..b.pdf" gives "a_b.pdf".
QString NomeDoArquivoBaixado(const QString& legenda) {
    // Backslashes become slashes first, so that the search for the last separator finds both
    // kinds.
    QString nome = QString(legenda).replace('\\', '/');
    nome = nome.mid(nome.lastIndexOf('/') + 1).trimmed();
    while (nome.contains(QStringLiteral(".."))) nome.replace(QStringLiteral(".."), QStringLiteral("_"));
    // A caption that ends in a separator leaves nothing, and "." would name the folder itself;
    // both fall back to "arquivo".
    if (nome.isEmpty() || nome == QStringLiteral(".")) nome = QStringLiteral("arquivo");
    return nome;
}

QString BaixaArquivoCremacao(qrv::db::Connection& con, int idCremacao, int idArquivo, int idUsuario, const QString& pasta) {
    const QString nome = NomeDoAnexoCremacao(con, idCremacao, idArquivo);
    if (nome.isEmpty()) throw FalhaDoAnexoCremacao("O anexo não foi encontrado na cremação.");
    // The local file gets the name without its stamp, while the storage key below needs the stored
    // name in full.
    const QString destino = QDir(pasta).filePath(NomeDoArquivoBaixado(NomeSemCarimbo(nome)));
    NoArmazenamentoCremacao(
        [&] { return objLocal->AWS_S3_BaixarArquivo(objLocal->BucketDeArmazenamento(), ChaveDoAnexoCremacao(nome), destino); },
        "O arquivo não foi encontrado no armazenamento em nuvem.");
    // Recorded only after the download succeeded. If this write throws, the exception reaches the
    // caller although the file is already in the folder.
    GravaHistoricoCremacao(con, idCremacao, idUsuario, QStringLiteral("U"), kHistoricoArquivoBaixado);
    return destino;
}

void ExcluiArquivoCremacao(qrv::db::Connection& con, int idCremacao, int idArquivo, int idUsuario) {
    const QString nome = NomeDoAnexoCremacao(con, idCremacao, idArquivo);
    if (nome.isEmpty()) throw FalhaDoAnexoCremacao("O anexo não foi encontrado na cremação.");
    // The object goes first: when the storage refuses, the exception leaves the row in place, and
    // the attachment stays listed and can be removed again.
    NoArmazenamentoCremacao(
        [&] { return objLocal->AWS_S3_DeletarArquivo(objLocal->BucketDeArmazenamento(), ChaveDoAnexoCremacao(nome)); },
        "O armazenamento em nuvem não removeu o arquivo.");
    const bool removeu = qrv::db::tryInTransaction(con, [&] {
        qrv::db::StoredProc sp(con, QStringLiteral("SPDqrvArquivoCremacao"));
        sp.setValue(QStringLiteral("@idArquivo"), idArquivo);
        sp.execProc();
        if (sp.retorno() == -1) throw std::runtime_error("attachment row not removed");
        GravaHistoricoCremacao(con, idCremacao, idUsuario, QStringLiteral("D"), kHistoricoArquivoRemovido);
    });
    // The object can't be brought back at this point, so the message tells the user which half of
    // the removal was done.
    if (!removeu) throw FalhaDoAnexoCremacao("O arquivo foi removido do armazenamento, mas o registro do anexo não.");
}

// ---- Prints -------------------------------------------------------------------------------------------

void MontaDadosCremacao(qrv::db::Query& q, int idCremacao) {
    // Date texts are written differently from one database to another, so their SQL comes from the
    // dialect of the query's own connection.
    const qrv::db::Dialect d(q.connection());
    // The query belongs to the caller and may hold an earlier statement; without close and clear
    // the pieces added below would be appended to it.
    q.close();
    q.clear();
    // The name printed is the deceased's, or the body member's when the cremation has no deceased;
    // the mother's name further down follows the same rule.
    q.add(QStringLiteral("SELECT PS.nmPessoaOriginal AS nmPessoaS, EC.dsEstadoCivil AS dsEstadoCivilS, PR.nmProfissao AS nmProfissaoS, "
                         "PS.cdRG AS cdRGS, formatarCPF(PS.cdCPF) AS cdCPFS, formatarCelular(PS.cdFoneSMS) AS cdFoneSMS, "
                         "'' AS dsParentesco, '' AS dsEstadoCivilF, '' AS nmProfissaoF, '' AS cdRGF, '' AS cdCPFF, "
                         "EN.nmLogradouro, EN.nmBairro, EN.cdCEP, C.nnEndereco AS nnEnderecoSolicitante, "
                         "EN.nmCidade || '/' || EN.sgEstado AS nmCidade, COALESCE(F.nmFalecido, M.nmPessoa) AS nmPessoaF, "));
    q.add(d.dateText(QStringLiteral("F.dtFalecimento")) + QStringLiteral(" AS dtFalecimento, ") +
          d.dateText(QStringLiteral("F.dtNascimento")) + QStringLiteral(" AS dtNascimentoF, "));
    // The type is decided by the key on the cremation row: a NULL idFalecido prints "Restos
    // Mortais", any other value "Corpo".
    q.add(QStringLiteral("C.cdLivroObito, C.nnFolhaLivroObito, C.cdDeclaracaoObito, C.cdCertidaoObito, C.cdCertidaoObitoMatricula, "
                         "CA.nmCartorio, CASE WHEN C.idFalecido IS NULL THEN 'Restos Mortais' ELSE 'Corpo' END AS nmTipo, "
                         "fnRetornaDataComNomeDoMes(GETDATE()) AS dtAtual, F.nmPai, COALESCE(F.nmMae, M.nmMae) AS nmMae, "));
    q.add(d.dateText(QStringLiteral("PS.dtNascimento")) + QStringLiteral(" AS dtNascimentoS"));
    // The signer and the signer's address are inner joins, so a cremation without one of them
    // gives no row; the deceased, the body member and the registry office are optional. This piece
    // starts without a blank and relies on add() to separate it from the one before.
    q.add(QStringLiteral("FROM qrvCremacao C JOIN vwPessoa PS ON PS.idPessoa = C.idPessoaSignatario "
                         "LEFT JOIN tbgEstadoCivil EC ON EC.idEstadoCivil = PS.idEstadoCivil "
                         "LEFT JOIN tbgProfissao PR ON PR.idProfissao = PS.idProfissao "
                         "JOIN vwEndereco EN ON EN.idLogradouro = C.idLogradouroSignatario "
                         "LEFT JOIN qrvFalecido F ON F.idFalecido = C.idFalecido "
                         "LEFT JOIN qrvCartorio CA ON CA.idCartorio = C.idCartorio "
                         "LEFT JOIN qrvMembroCorpo M ON M.idMembroCorpo = C.idMembroCorpo "
                         "WHERE C.idCremacao = :id"));
    q.bind(QStringLiteral("id"), idCremacao);
    q.open();
}

// Leaves the query open on the cremations of the period, oldest first, for the caller to read or
// print.
void MontaCremacoesRealizadas(qrv::db::Query& q, const QDate& de, const QDate& ate, TipoCremacao tipo) {
    const qrv::db::Dialect d(q.connection());
    q.close();
    q.clear();
    // For body members the name column joins person and parts, as in "Maria | braço". Each side
    // has its own COALESCE because joining with a NULL would make the whole text NULL.
    q.add(QStringLiteral("SELECT C.idCremacao, ") + d.dateText(QStringLiteral("C.dtEvento")) + QStringLiteral(" AS dtEvento, ") +
          d.timeText(QStringLiteral("C.dtEvento")) + QStringLiteral(" AS HoraIni, ") + d.timeText(QStringLiteral("C.dtEventoFinal")) +
          QStringLiteral(" AS HoraFim, fnCalculaDuracao(C.dtEvento, C.dtEventoFinal) AS nnTempo, "
                         "CASE WHEN F.idFalecido IS NOT NULL THEN F.nmFalecido "
                         "ELSE COALESCE(M.nmPessoa, '') || ' | ' || COALESCE(M.nmMembros, '') END AS nmFalecido, "
                         "CAST(C.nnCremacaoForno AS VARCHAR(20)) AS nnCremacaoForno, C.cdMicroFilmagem, C.nmOperador"));
    q.add(QStringLiteral("FROM qrvCremacao C LEFT JOIN qrvFalecido F ON F.idFalecido = C.idFalecido "
                         "LEFT JOIN qrvMembroCorpo M ON M.idMembroCorpo = C.idMembroCorpo "
                         "WHERE C.dtEvento >= :de AND C.dtEvento < :ate"));
    // Members and bodies are told apart by which key is filled in; any other value of tipo adds no
    // condition and lists both.
    if (tipo == TipoCremacao::Membro) q.add(QStringLiteral("AND C.idMembroCorpo IS NOT NULL"));
    if (tipo == TipoCremacao::Corpo) q.add(QStringLiteral("AND C.idFalecido IS NOT NULL"));
    // The id settles the order of cremations that start at the same moment, so repeated prints
    // list them alike.
    q.add(QStringLiteral("ORDER BY C.dtEvento, C.idCremacao"));
    // The end is exclusive and one day later, so that the whole last day counts: for 1 to 31 March
    // the limit is 1 April 00:00, and a cremation on 31 March at 23:30 is included.
    q.bind(QStringLiteral("de"), QDateTime(de, QTime(0, 0))).bind(QStringLiteral("ate"), QDateTime(ate.addDays(1), QTime(0, 0)));
    q.open();
}

}  // namespace qrv::eventos
