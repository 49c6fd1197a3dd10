/*
 * Builds the in-memory data sets behind an event's printed forms: the event sheet, its list of
 * attorneys and the authorization for mortal remains. Each builder runs its query and hands it to
 * DadosComExtras, which copies every row and asks a callback for the computed columns. The
 * callback takes no argument because it reads the query's current row, so it works only while that
 * loop is positioned on a row. The result is a copy and outlives the query. Names and values of
 * the extra columns are paired by position alone, so both lists must change together.
 */
#include "events/ImpressoesDoEvento.h"

#include "contracts/PrazoDaExumacao.h"
#include "records/tbgFilial.h"
#include "platform/core/DataHoraPtBr.h"
#include "platform/core/DocumentosBr.h"
#include "platform/db/Query.h"

namespace qrv::eventos {

using qrv::db::Query;
using qrv::report::MemoryDataSet;
using qrv::report::QueryDataSet;

namespace {

// A missing date prints as blank.
QString dataDaImpressao(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

// "street Nº number , rest" as the prints write an address; empty without a street.
QString enderecoDaImpressao(const QString& rua, const QString& numero, const QString& resto) {
    // For example "Rua A", "10" and "Centro" give "Rua A Nº 10 , Centro". A blank number still
    // leaves the "Nº" mark, while a blank rest drops the comma.
    if (rua.trimmed().isEmpty()) return {};
    QString e = rua.trimmed() + QStringLiteral(" Nº ") + numero.trimmed();
    if (!resto.trimmed().isEmpty()) e += QStringLiteral(" , ") + resto.trimmed();
    return e;
}

// "district - city", or what of them there is.
QString bairroECidade(const QString& bairro, const QString& cidade) {
    // Blank parts are left out before joining, so a city alone prints without a dash.
    QStringList partes;
    for (const QString& p : {bairro.trimmed(), cidade.trimmed()})
        if (!p.isEmpty()) partes << p;
    return partes.join(QStringLiteral(" - "));
}

// The first non-blank of the two texts.
QString primeiroPreenchido(const QString& a, const QString& b) { return a.trimmed().isEmpty() ? b.trimmed() : a.trimmed(); }

// The type, drawer and plot are inner joins, so an event lacking one of them gives no row. The
// deceased is a LEFT JOIN because an event may refer to a qrvMembroCorpo row instead. The burial
// book, page, order and guide come from the event first and from the deceased when the event has
// none. Three addresses are told apart by alias: EC is the contract's, EF that of the branch of
// the contract's place, and the deceased's own comes from F.
const QString kSelectDaFicha = QStringLiteral(
    "SELECT E.idEvento, E.idTipoEvento, E.dtEvento, E.idOS, E.dsComentario, E.cdCaixaOssaria, E.cdCaixaOssariaDois, "
    "E.idFalecido, E.idMembroCorpo, E.dsDocumentos, E.nmProcurador, E.cdRgCpfProcurador, E.nmLogradouroProcurador, "
    "E.nnLogradouroProcurador, E.nmCidadeProcurador, "
    "F.nmFalecido, F.dtNascimento, F.dtFalecimento, F.flMasculino, F.qtFilhos, F.nmLogradouro, F.nnEndereco, "
    "F.nmBairro, F.nmCidade, F.cdCEP, F.dsComplementoEndereco, F.dsPontoRefReside, F.cdDeclaracaoObito, "
    "F.cdCertidaoObito, F.cdLivroObito, F.nnFolhaLivroObito, F.cdCertidaoObitoMatricula, F.dsOutrosDocumentos, "
    "F.dsObservacoes, F.dsCausaMorte, F.flTanato, "
    "J.idJazigo, J.cdJazigo, J.cdQuadra, J.cdSetor, J.flVertical, C.cdContrato, C.idFilial, "
    "C.nnEndereco AS nnEnderecoContrato, PA.nmPessoa, COALESCE(C.cdTelefones, PA.cdTelefones) AS cdTelefones, "
    "EC.nmLogradouro AS ruaContrato, EC.nmBairro AS bairroContrato, EC.nmCidade AS cidadeContrato, "
    "M.nmPessoa AS nmMembro, M.nmMembros, M.cdCPF AS cdCPFMembro, M.cdRG AS cdRGMembro, "
    "TE.nmTipoEvento, TE.flOcupaGaveta, R.nmReligiao AS ReligiaoFalecido, F.nmPai AS PaiFalecido, "
    "COALESCE(F.nmMae, M.nmMae) AS MaeFalecido, P.dsParentesco, G.cdGaveta, CA.nmCartorio, "
    "L.nmLocal, L.nnQtdDiasExumacao, EF.nmLogradouro AS ruaFilial, FE.nnEndereco AS nnFilial, "
    "EF.nmBairro AS bairroFilial, EF.nmCidade AS cidadeFilial, IM.imagem2, "
    "COALESCE(E.nnLivroSepultamento, F.nnLivroSepultamento) AS nnLivroS, "
    "COALESCE(E.nnPaginaSepultamento, F.nnPaginaSepultamento) AS nnPaginaS, "
    "COALESCE(E.nnOrdemSepultamento, F.nnOrdemSepultamento) AS nnOrdemS, "
    "COALESCE(E.cdGuiaSepultamento, F.cdGuiaSepultamento) AS cdGuiaS "
    "FROM qrvContrato C JOIN qrvEvento E ON E.idContrato = C.idContrato "
    "LEFT JOIN qrvFalecido F ON F.idFalecido = E.idFalecido "
    "LEFT JOIN tbgParentesco P ON P.idParentesco = F.idParentesco "
    "LEFT JOIN tbgReligiao R ON R.idReligiao = F.idReligiao "
    "LEFT JOIN qrvMembroCorpo M ON M.idMembroCorpo = E.idMembroCorpo "
    "LEFT JOIN qrvCartorio CA ON CA.idCartorio = F.idCartorio "
    "JOIN qrvTipoEvento TE ON TE.idTipoEvento = E.idTipoEvento "
    "JOIN qrvGaveta G ON G.idGaveta = E.idGaveta JOIN vwJazigo J ON J.idJazigo = G.idJazigo "
    "LEFT JOIN vwEndereco EC ON EC.idLogradouro = C.idLogradouro "
    "LEFT JOIN tbgPessoa PA ON PA.idPessoa = C.idPessoa "
    "LEFT JOIN qrvLocal L ON L.idLocal = C.idLocal LEFT JOIN tbgFilial FE ON FE.idFilial = L.idFilial "
    "LEFT JOIN vwEndereco EF ON EF.idLogradouro = FE.idLogradouro "
    "LEFT JOIN tbgImagem IM ON IM.idImagem = FE.idImagemLogo "
    "WHERE E.idEvento = :e");

// The first attorney linked to the event (the earliest link).
struct ProcuradorDaFicha {
    // The address is already formatted for print; with no attorney linked, all four texts are
    // empty.
    QString nome, cpf, rg, endereco;
};
// Gives MontaFicha the texts it falls back on when the event's own attorney columns are blank.
// LIMIT 1 on the lowest idRegistro keeps the choice the same from one print to the next.
ProcuradorDaFicha primeiroProcurador(qrv::db::Connection& con, int idEvento) {
    Query q(con);
    q.setSql(QStringLiteral("SELECT P.nmProcurador, P.cdCPFProcurador, P.cdRGProcurador, P.nmLogradouroProcurador, "
                            "P.nnLogradouroProcurador, P.nmCidadeProcurador FROM qrvProcuradorEvento PE "
                            "JOIN qrvProcurador P ON P.idProcurador = PE.idProcurador WHERE PE.idEvento = :e "
                            "ORDER BY PE.idRegistro LIMIT 1"));
    q.bind(QStringLiteral("e"), idEvento).open();
    if (q.isEmpty()) return {};
    const auto s = [&q](const char* c) { return q.asString(QLatin1String(c)).trimmed(); };
    // Positional initialization: the order must follow the fields of ProcuradorDaFicha.
    return {s("nmProcurador"), s("cdCPFProcurador"), s("cdRGProcurador"),
            enderecoDaImpressao(s("nmLogradouroProcurador"), s("nnLogradouroProcurador"), s("nmCidadeProcurador"))};
}

}  // namespace

// The columns are the query's fields in their order, followed by extras. The callback must return
// exactly one value per name in extras, in the same order, or the values land under the wrong
// columns. An empty query gives a data set with all its columns and no rows.
DadosDaImpressao DadosComExtras(Query& q, const QStringList& extras, const std::function<QVariantList()>& calcula) {
    QStringList campos;
    for (int i = 0; i < q.fieldCount(); ++i) campos << q.fieldName(i);
    auto dados = std::make_shared<MemoryDataSet>(campos + extras);
    // Starts from the first row wherever the query stood, so the callers may inspect it
    // beforehand.
    for (q.first(); !q.eof(); q.next()) {
        QVariantList linha;
        for (int i = 0; i < q.fieldCount(); ++i) {
            QVariant v = QueryDataSet::asReportValue(q.value(i));
            // Only text is trimmed; other types go on as asReportValue gave them.
            if (v.typeId() == QMetaType::QString) v = v.toString().trimmed();
            linha << v;
        }
        // Appends the elements one by one; the list does not become a single nested value.
        linha << calcula();
        dados->addRow(linha);
    }
    return dados;
}

QString CorDaImpressao(int idFilial, bool fichaDeAtendimento) {
    // The first branch takes the alternative colour on every print, while kFilialCorAlternativa
    // takes it on prints other than the attendance sheet. The result is text, "1" or "0", not a
    // number.
    const bool alternativa = idFilial == registros::filiais::kCalventa || (!fichaDeAtendimento && idFilial == kFilialCorAlternativa);
    return alternativa ? QStringLiteral("1") : QStringLiteral("0");
}

bool GrupoTransladaRestosMortais(int idTipoGrupoEvento) {
    // Defined by exclusion: groups 1, 2 and 4 give false, and any other number, such as 3, 5 or 0,
    // gives true.
    return idTipoGrupoEvento != 1 && idTipoGrupoEvento != 2 && idTipoGrupoEvento != 4;
}

DadosDaImpressao MontaFicha(qrv::db::Connection& con, int idEvento) {
    Query q(con);
    q.setSql(kSelectDaFicha);
    q.bind(QStringLiteral("e"), idEvento).open();
    // Looked up once before the rows are walked, since it depends on the event alone, and skipped
    // when the event gave no row.
    const ProcuradorDaFicha pr = q.isEmpty() ? ProcuradorDaFicha{} : primeiroProcurador(con, idEvento);
    return DadosComExtras(
        q,
        {"cdOS", "EnderecoCompleto", "Nascimento", "Falecimento", "DataEvento", "HoraEvento", "nmFalecidoOuMembro",
         "EnderecoFalecido", "nmFantasia", "Idade", "EnderecoFilial", "nmProcuradorFicha", "cdCPFProcuradorFicha",
         "EnderecoProcuradorFicha", "cdRGProcuradorFicha", "dtExumacao"},
        [&]() -> QVariantList {
            const auto s = [&q](const char* c) { return q.asString(QLatin1String(c)).trimmed(); };
            const QDate nascimento = q.asDate(QStringLiteral("dtNascimento"));
            const QDate falecimento = q.asDate(QStringLiteral("dtFalecimento"));
            const QDateTime evento = q.asDateTime(QStringLiteral("dtEvento"));
            // When blank, the print falls back to the qrvMembroCorpo texts: nmMembro "Ana" and
            // nmMembros "X" give "Ana Membro - X".
            const QString falecido = s("nmFalecido");
            // The age at death needs both dates; with either missing the column stays blank.
            const QString idade = nascimento.isValid() && falecimento.isValid()
                                      ? QString::number(calcularIdade(nascimento, falecimento))
                                      : QString();
            // The address typed on the event itself. It is empty when the event has no street, and
            // the linked attorney's address is then printed.
            const QString enderecoProprio = enderecoDaImpressao(s("nmLogradouroProcurador"), s("nnLogradouroProcurador"),
                                                                s("nmCidadeProcurador"));
            // Days of wait set for the contract's place. LimiteDaExumacao counts them from the
            // event's date, and the result is printed only when that date is valid; the event type
            // is not tested here.
            const int dias = q.asInteger(QStringLiteral("nnQtdDiasExumacao"));
            // Sixteen values in the order of the sixteen names above. An event without idOS prints
            // N\C. The attorney's name, document and address each fall back to the linked attorney
            // separately, while the RG comes from the linked one alone, because the event keeps a
            // single column, cdRgCpfProcurador, for both documents.
            return {q.isNull(QStringLiteral("idOS")) ? QStringLiteral("N\\C") : QString::number(q.asInteger(QStringLiteral("idOS"))),
                    enderecoDaImpressao(s("ruaContrato"), s("nnEnderecoContrato"),
                                        bairroECidade(s("bairroContrato"), s("cidadeContrato"))),
                    dataDaImpressao(nascimento), dataDaImpressao(falecimento), dataDaImpressao(evento.date()),
                    evento.isValid() ? evento.time().toString(QStringLiteral("hh:mm")) : QString(),
                    falecido.isEmpty() ? s("nmMembro") + QStringLiteral(" Membro - ") + s("nmMembros") : falecido,
                    enderecoDaImpressao(s("nmLogradouro"), s("nnEndereco"), s("nmCidade")),
                    registros::filiais::TituloDaFilial(q.asInteger(QStringLiteral("idFilial"))), idade,
                    enderecoDaImpressao(s("ruaFilial"), s("nnFilial"), bairroECidade(s("bairroFilial"), s("cidadeFilial"))),
                    primeiroPreenchido(s("nmProcurador"), pr.nome), primeiroPreenchido(s("cdRgCpfProcurador"), pr.cpf),
                    enderecoProprio.isEmpty() ? pr.endereco : enderecoProprio, pr.rg,
                    evento.isValid() ? dataComNomeDoMes(contratos::LimiteDaExumacao(evento.date(), dias)) : QString()};
        });
}

DadosDaImpressao MontaProcuradoresDaImpressao(qrv::db::Connection& con, int idEvento) {
    Query q(con);
    // UNION ALL pairs columns by position and takes their names from the first SELECT, so both
    // halves must list the same seven fields in the same order. The event's single document column
    // is given twice, filling both the RG and the CPF. The attorney typed on the event counts only
    // when nmProcurador is not NULL, and ORDER BY 1 sorts the joined rows by name.
    q.setSql(QStringLiteral(
        "SELECT P.nmProcurador, P.cdRGProcurador AS cdRgProcurador, P.cdCPFProcurador AS cdCpfProcurador, "
        "P.cdFoneProcurador, P.nmLogradouroProcurador, P.nnLogradouroProcurador, P.nmCidadeProcurador "
        "FROM qrvProcuradorEvento PE JOIN qrvProcurador P ON P.idProcurador = PE.idProcurador WHERE PE.idEvento = :e "
        "UNION ALL SELECT E.nmProcurador, E.cdRgCpfProcurador, E.cdRgCpfProcurador, E.cdFoneProcurador, "
        "E.nmLogradouroProcurador, E.nnLogradouroProcurador, E.nmCidadeProcurador FROM qrvEvento E "
        "WHERE E.idEvento = :e AND E.nmProcurador IS NOT NULL ORDER BY 1"));
    q.bind(QStringLiteral("e"), idEvento).open();
    // The raw address columns stay in the data set beside the joined address.
    return DadosComExtras(q, {"EnderecoProcurador"}, [&q]() -> QVariantList {
        return {enderecoDaImpressao(q.asString(QStringLiteral("nmLogradouroProcurador")),
                                    q.asString(QStringLiteral("nnLogradouroProcurador")),
                                    q.asString(QStringLiteral("nmCidadeProcurador")))};
    });
}

DadosDaImpressao MontaAutorizacaoRestosMortais(qrv::db::Connection& con, int idEvento, const QDate& hoje) {
    Query q(con);
    // The deceased is an inner join here, so an event without one gives no row, whereas a missing
    // funeral home only leaves its columns blank. The aliases cpfTitular, dataFalecimento, setor,
    // quadra and jazigo keep the raw values from clashing with the formatted extras cdCPF,
    // dtFalecimento, cdSetor, cdQuadra and cdJazigo.
    q.setSql(QStringLiteral(
        "SELECT C.cdContrato, C.idFilial, PA.nmPessoa, PA.cdCPF AS cpfTitular, E.cdCaixaOssaria, E.cdCaixaOssariaDois, "
        "F.nmFalecido, F.dtFalecimento AS dataFalecimento, FP.nmFunerariaPrestadora, EFP.nmCidade, "
        "EFP.nmEstado AS nmEstadoUF, L.nmLocal, EL.nmCidade AS nmCidadeFilial, EL.nmEstado AS nmEstadoFilial, "
        "EM.nmRazaoSocial, IM.imagem2 AS imgLogo, J.flVertical, J.cdSetor AS setor, J.cdQuadra AS quadra, J.cdJazigo AS jazigo "
        "FROM qrvEvento E JOIN qrvContrato C ON C.idContrato = E.idContrato "
        "LEFT JOIN vwPessoa PA ON PA.idPessoa = C.idPessoa "
        "JOIN qrvFalecido F ON F.idFalecido = E.idFalecido "
        "LEFT JOIN qrvFunerariaPrestadora FP ON FP.idFunerariaPrestadora = E.idFunerariaPrestadora "
        "LEFT JOIN vwEndereco EFP ON EFP.idLogradouro = FP.idLogradouro "
        "JOIN qrvLocal L ON L.idLocal = C.idLocal JOIN tbgFilial FL ON FL.idFilial = L.idFilial "
        "JOIN vwEndereco EL ON EL.idLogradouro = FL.idLogradouro JOIN tbgEmpresa EM ON EM.idEmpresa = FL.idEmpresa "
        "LEFT JOIN tbgImagem IM ON IM.idImagem = FL.idImagemLogo "
        "JOIN qrvGaveta G ON G.idGaveta = E.idGaveta JOIN vwJazigo J ON J.idJazigo = G.idJazigo "
        "WHERE E.idEvento = :e"));
    q.bind(QStringLiteral("e"), idEvento).open();
    return DadosComExtras(q, {"cdCPF", "dtFalecimento", "cdSetor", "cdQuadra", "cdJazigo", "dtAtual"}, [&]() -> QVariantList {
        const bool vertical = q.asFlag(QStringLiteral("flVertical"));
        // The plot's kind picks the label: setor "A" prints as "Ala A" on a vertical plot and as
        // "Setor A" otherwise. The labels are read as UTF-8 because "lóculo" has an accent, and a
        // blank code prints its label alone.
        const auto parte = [&q, vertical](const char* coluna, const char* seVertical, const char* senao) {
            return QString::fromUtf8(vertical ? seVertical : senao) + q.asString(QLatin1String(coluna)).trimmed();
        };
        // Same order as the six names above. The date written out in words is the one the caller
        // passes in hoje, not one read from the clock here.
        return {formataCPF(q.asString(QStringLiteral("cpfTitular")).trimmed()),
                dataDaImpressao(q.asDate(QStringLiteral("dataFalecimento"))), parte("setor", "Ala ", "Setor "),
                parte("quadra", "Bloco ", "Quadra "), parte("jazigo", "lóculo ", "Jazigo "), dataComNomeDoMes(hoje)};
    });
}

}  // namespace qrv::eventos
