/*
 * Holds the table of pending-acceptance kinds: for each one its texts, its list columns and the
 * function that prepares its query. A query function sets the SQL and binds the user, the kind and
 * any date limit, but does not run it; the column functions then read their text from the current
 * row. The two sides meet only through column names, so an alias changed in a SELECT must also
 * change in the table. Each query also joins the user's counter row as B, which puts the warning
 * counts on every item row.
 */
#include "app/pendencias/DescricaoDePendencia.h"

#include "platform/core/DataHoraPtBr.h"
#include "platform/core/Money.h"
#include "platform/db/Query.h"

namespace qrv::pendencias {

namespace {

using qrv::db::Query;

// The counter row of the kind, joined on the column that holds the user, and its columns.
const QString kColunasDoContador = QStringLiteral(
    "B.idBloqueio, B.qtVisto, B.qtBloqueia, "
    "(SELECT P9044.vlInteger FROM cntParametro P9044 WHERE P9044.idParametro = 9044) AS qtBloqueiaParametro");

// This is an inner join, so a user without a counter row for the kind gets an empty list even when
// items are pending. Two counter rows for the same user and kind would list each item twice. The
// spaces at both ends matter, because the result is glued between other SQL pieces.
// colunaDoUsuario must be a column of a table joined earlier in the query.
QString contador(const char* colunaDoUsuario) {
    return QStringLiteral(" JOIN segUsuarioBloqueioAvisos B ON B.idUsuario = %1 AND B.idTipoAviso = :tipo ")
        .arg(QLatin1String(colunaDoUsuario));
}

// Binds the two parameters that each query here contains: :usuario in its visibility join and
// :tipo in the text from contador. The number passed must equal the tipoAviso of the entry that
// uses the query, otherwise the list would be joined to another kind's counter.
void ligaUsuario(Query& q, const ConsultaDePendencias& c, int tipo) {
    q.bind(QStringLiteral("usuario"), c.idUsuario);
    q.bind(QStringLiteral("tipo"), tipo);
}

// ---- Values of the list -----------------------------------------------------------------------------

std::function<QString(const Query&)> campo(const char* nome) {
    // The lambda keeps the pointer and not a copy of the name, so nome must outlive the table.
    // String literals do; the buffer of a temporary string would not. The same holds for the other
    // column functions below.
    return [nome](const Query& q) { return q.asString(QLatin1String(nome)); };
}

// A null date becomes an empty cell. The null test comes first so that no invalid date reaches the
// formatter. The pattern is given per column, which lets one kind show the time and another the
// day alone.
std::function<QString(const Query&)> data(const char* nome, const char* formato) {
    return [nome, formato](const Query& q) {
        const QString c = QLatin1String(nome);
        return q.isNull(c) ? QString() : qrv::formataDataHora(q.asDateTime(c), QLatin1String(formato));
    };
}

// A date-time as the workstation writes one: the date, and the time when it is not midnight.
std::function<QString(const Query&)> dataComoTexto(const char* nome) {
    return [nome](const Query& q) {
        const QString c = QLatin1String(nome);
        if (q.isNull(c)) return QString();
        const QDateTime d = q.asDateTime(c);
        // 05/03/2024 00:00:00 is written as 05/03/2024, while 05/03/2024 14:07:09 keeps its time.
        // A value really recorded at midnight therefore looks like a date without time.
        return qrv::formataDataHora(d, d.time() == QTime(0, 0) ? QStringLiteral("dd/MM/yyyy") : QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    };
}

// A number as plain text: decimal comma, no thousands points, no trailing zeros.
std::function<QString(const Query&)> numeroSimples(const char* nome) {
    return [nome](const Query& q) {
        const QString c = QLatin1String(nome);
        if (q.isNull(c)) return QString();
        // Starts from the form with four decimals and shortens it: 1250,5000 becomes 1250,5 and
        // 1250,0000 becomes 1250.
        QString t = q.asMoney(c).toPtBr(4, false);
        // Zeros are removed only when there is a comma. Without this test a whole number such as
        // 100 would lose its own zeros and end as 1.
        if (t.contains(QLatin1Char(','))) {
            while (t.endsWith(QLatin1Char('0'))) t.chop(1);
            // When all decimals were zeros the loop stops at the comma, which would otherwise be
            // left hanging at the end.
            if (t.endsWith(QLatin1Char(','))) t.chop(1);
        }
        return t;
    };
}

// ---- Texts --------------------------------------------------------------------------------------------

#define QRV_ACEITE(programa) "Existem %1 pendência de aceite. Acesse o sistema " programa " para aceitar."
// Unlike QRV_ACEITE this text has no %1: the number is a fixed part of it. In both macros the
// program name is joined by the preprocessor to the neighbouring literals, so the argument must
// itself be a string literal and not a variable.
#define QRV_ACEITE_PROJETO(programa) "Existem 0 pendências de aceite. Acesse o sistema " programa " para aceitar."
// Both arguments must be string literals, for the same reason. oQue follows the verb "faça"
// directly and is followed by a full stop, so it has to be a noun phrase with its article and
// without final punctuation, as in QRV_TRANSFERENCIAS. The \r marks separate the lines of the
// message.
#define QRV_FECHAMENTO(programa, oQue)                                                                 \
    "O Sistema será fechado!\rVá ao sistema " programa " e faça " oQue ".\rCaso seja urgente, entre em " \
    "contato com o Operacional e peça a liberação de acesso."
#define QRV_TRANSFERENCIAS "o aceite das transferências pendentes"

// A named constant, since this sentence differs from QRV_ACEITE; %1 is the place for the number of
// orders.
const char* const kOSAbertas = "Existem %1 OS com status ABERTA há mais de 5 dias. Acesse o LISVARO para alterar.";

// ---- Queries ------------------------------------------------------------------------------------------

void estoque(Query& q, const ConsultaDePendencias& c) {
    // Joins shared by both halves of the UNION below. They rely on the aliases MO and UL, so each
    // half must have introduced both before this piece is added. LD and FLD describe the
    // destination of the transfer, and the counter is tied to the user found through UL.
    const QString comum = QStringLiteral(
        "  JOIN estLocal LD ON LD.idLocal = MO.idLocalTransferencia"
        "  JOIN tbgFilial FLD ON FLD.idFilial = LD.idFilial") + contador("UL.idUsuario");
    // The first half lists unconfirmed transfers without an exclusion record, for users of the
    // destination location; the second lists those with an exclusion record, for users of the
    // location that holds the item. A transfer moves from one half to the other when its exclusion
    // is recorded, so UNION ALL needs no removal of duplicates. The result takes its column names
    // from the first SELECT, and the second must keep the same number and order of columns. The
    // final ORDER BY sorts both halves together, newest first.
    q.setSql(QStringLiteral("SELECT MO.dtMovimento, LD.nmLocal || ' - ' || FLD.nmFilial AS nmLocalCompleto, MO.idMovimento, "
                            "IL.nmItem, 'TRANSFERÊNCIA' AS Tipo, ") + kColunasDoContador +
             QStringLiteral(
                 "  FROM estMovimento MO"
                 "  JOIN estUsuarioLocal UL ON UL.idLocal = MO.idLocalTransferencia AND UL.idUsuario = :usuario"
                 "  JOIN vwItemLocal IL ON IL.idItemLocal = MO.idItemLocal") + comum +
             QStringLiteral(
                 "  LEFT JOIN estMovimentoTransferenciaExclusao E ON E.idMovimento = MO.idMovimento"
                 " WHERE MO.idTipoMovimento = 50 AND MO.idMovimentoConfirma IS NULL AND E.idMovimentoExclusao IS NULL"
                 " UNION ALL "
                 "SELECT MO.dtMovimento, IL.nmLocalCompleto, MO.idMovimento, IL.nmItem, 'EXCLUSÃO', ") + kColunasDoContador +
             QStringLiteral(
                 "  FROM estMovimento MO"
                 "  JOIN vwItemLocal IL ON IL.idItemLocal = MO.idItemLocal"
                 "  JOIN estUsuarioLocal UL ON UL.idLocal = IL.idLocal AND UL.idUsuario = :usuario") + comum +
             QStringLiteral(
                 "  JOIN estMovimentoTransferenciaExclusao E ON E.idMovimento = MO.idMovimento"
                 " WHERE MO.idTipoMovimento = 50 AND MO.idMovimentoConfirma IS NULL"
                 " ORDER BY dtMovimento DESC"));
    ligaUsuario(q, c, 1);
}

// Lists vehicle transfers for users who see the branch of entry; seeing only the branch of
// departure is not enough. Filling either dtAceite or idUsuarioAceite takes a transfer off the
// list, because both must be null. T.* supplies the key, the description and the date read by the
// table, so those names do not appear in this SELECT.
void veiculos(Query& q, const ConsultaDePendencias& c) {
    q.setSql(QStringLiteral("SELECT T.*, FS.nmFilial AS FilialSaida, FE.nmFilial AS FilialEntrada, "
                            "TRIM(V.nnVeiculo) AS nnVeiculo, TRIM(V.dsPlaca) AS dsPlaca, ") + kColunasDoContador +
             QStringLiteral(
                 "  FROM frtTransferenciaVeiculo T"
                 "  JOIN tbgFilial FS ON FS.idFilial = T.idFilialSaida"
                 "  JOIN tbgFilial FE ON FE.idFilial = T.idFilialEntrada"
                 "  JOIN frtVeiculo V ON V.idVeiculo = T.idVeiculo"
                 "  JOIN segVisibilidadeFilial VF ON VF.idFilial = T.idFilialEntrada AND VF.idUsuario = :usuario") +
             contador("VF.idUsuario") +
             QStringLiteral(" WHERE T.dtAceite IS NULL AND T.idUsuarioAceite IS NULL ORDER BY T.dtTransferencia DESC"));
    ligaUsuario(q, c, 2);
}

// Follows the location of entry: the user must be linked to it in estUsuarioLocal. The departure
// location comes from a subquery and not a join, so a transfer whose idLocalSaida matches no
// location stays on the list with an empty cell. The other joins are inner and would drop the row.
void patrimonio(Query& q, const ConsultaDePendencias& c) {
    q.setSql(QStringLiteral("SELECT P.dsDescricao, P.vlValor, T.idTransferencia, "
                            "(SELECT S.nmLocal FROM estLocal S WHERE S.idLocal = T.idLocalSaida) AS Saida, "
                            "L.nmLocal AS Entrada, T.dtCadastro, U.nmLogin, P.cdEtiqueta, ") + kColunasDoContador +
             QStringLiteral(
                 "  FROM estTransferencia T"
                 "  JOIN estPatrimonio P ON P.idPatrimonio = T.idPatrimonio"
                 "  JOIN segUsuario U ON U.idPessoa = T.idUsuarioCadastro"
                 "  JOIN estLocal L ON L.idLocal = T.idLocalEntrada"
                 "  JOIN estUsuarioLocal UL ON UL.idLocal = L.idLocal AND UL.idUsuario = :usuario") +
             contador("UL.idUsuario") + QStringLiteral(" WHERE T.cdStatus = 0 ORDER BY T.dtCadastro DESC"));
    ligaUsuario(q, c, 3);
}

// An item is pending once it has a sending date and no receiving date, and returns (flDevolucao
// other than 0) are left out. Sender and receiver are LEFT JOINs because a missing user must not
// hide the item. The alias VF stands here for estUsuarioLocal, a link by location, whereas in the
// vehicle and service order queries it is the visibility by branch.
void fardamento(Query& q, const ConsultaDePendencias& c) {
    q.setSql(QStringLiteral("SELECT I.nmItem, F.nnQtd, F.nnQtdEnviada, F.dsMedida, FU.nmFuncionario, F.idFardamentoSolicitacao, "
                            "SF.dtCadastro, F.dtEnviada, F.dtRecebida, I.idItem, FU.idFilial, SF.idSolicitacaoFardamento, "
                            "UE.nmPessoa AS nmUsuarioEnvia, UR.nmPessoa AS nmUsuarioRecebe, ") + kColunasDoContador +
             QStringLiteral(
                 "  FROM dbFolha.folSolicitacaoFardamento SF"
                 "  JOIN dbFolha.folFardamentoSolicitacao F ON F.idSolicitacaoFardamento = SF.idSolicitacaoFardamento"
                 "  LEFT JOIN dbFolha.vwUsuario UE ON UE.idPessoa = F.idUsuarioEnvia"
                 "  LEFT JOIN dbFolha.vwUsuario UR ON UR.idPessoa = F.idUsuarioRecebe"
                 "  JOIN dbFolha.vwUltimaCarreiraFuncionario FU ON FU.idFuncionario = SF.idFuncionario"
                 "  JOIN estItem I ON I.idItem = F.idItem"
                 "  JOIN estUsuarioLocal VF ON VF.idLocal = F.idLocalMovimento AND VF.idUsuario = :usuario") +
             contador("VF.idUsuario") +
             QStringLiteral(" WHERE SF.flDevolucao = 0 AND F.dtEnviada IS NOT NULL AND F.dtRecebida IS NULL"
                            " ORDER BY FU.nmFuncionario, I.nmItem"));
    ligaUsuario(q, c, 4);
}

// Service orders of a status, from the branches the user sees (where they were opened or where they
// go). An order seen through both branches is listed once.
void ordensDeServico(Query& q, const ConsultaDePendencias& c, int tipo, const char* condicao, const QDateTime& limite) {
    // An order opened in branch 1 and sent to branch 2 matches the visibility join twice for a
    // user who sees both. The two rows are equal in every selected column, so DISTINCT merges
    // them; adding a column of VF to the SELECT would bring the duplicate back. OS.cdOS must stay
    // selected, since the sort uses it together with DISTINCT. condicao is pasted in as SQL text,
    // so values belong in parameters, not in it.
    q.setSql(QStringLiteral("SELECT DISTINCT OS.idOS, OS.cdOS, OS.dtOS, PS.nmPessoa AS nmSolicitante, "
                            "PF.nmPessoa AS nmFalecido, F.nmFilial, ") + kColunasDoContador +
             QStringLiteral(
                 "  FROM funOS OS"
                 "  JOIN funStatusOs S ON S.idStatusOS = OS.idStatusOS"
                 "  JOIN tbgPessoa PS ON PS.idPessoa = OS.idPessoaSolicitante"
                 "  JOIN tbgPessoa PF ON PF.idPessoa = OS.idPessoaFalecida"
                 "  JOIN tbgFilial F ON F.idFilial = OS.idFilialCadastro"
                 "  JOIN segVisibilidadeFilial VF ON (VF.idFilial = OS.idFilialCadastro OR VF.idFilial = OS.idFilialDestino)"
                 "   AND VF.idUsuario = :usuario") +
             contador("VF.idUsuario") + QStringLiteral(" WHERE ") + QLatin1String(condicao) +
             QStringLiteral(" ORDER BY OS.cdOS"));
    ligaUsuario(q, c, tipo);
    // Bound on each call, so condicao has to contain :limite.
    q.bind(QStringLiteral("limite"), limite);
}

// Executed more than five days before now.
void baixaDeItensDeOS(Query& q, const ConsultaDePendencias& c) {
    // The limit keeps the time of day: on the 20th at 14:30 it is the 15th at 14:30, so an order
    // executed on the 15th at 14:00 is listed and one executed at 15:00 appears half an hour
    // later.
    ordensDeServico(q, c, 5, "OS.idStatusOS = 2 AND OS.dtExecutada < :limite", c.agora.addDays(-5));
}

// Opened more than five days before today.
void osAbertas(Query& q, const ConsultaDePendencias& c) {
    // The limit is the start of a day, so the list does not change as the hours pass: at any time
    // on the 20th it is the 15th at 00:00. An order opened on the 14th at 23:59 is listed, one
    // opened on the 15th is not until the 21st.
    ordensDeServico(q, c, 6, "OS.idStatusOS = 1 AND OS.dtOS < :limite", c.agora.date().addDays(-5).startOfDay());
}

// Items the driver delivered more than the counter row's days of grace ago (whole dates).
void pedidosDaFloricultura(Query& q, const ConsultaDePendencias& c) {
    // The days of grace come from B.nnQtdDias, so the counter row decides here which items appear,
    // besides carrying the counts. An item confirmed by the driver on the 10th with 3 days of
    // grace reaches the 13th and is listed from the 14th on. An item counts as pending while it
    // has a sent quantity and no received one. The stock of the truck's location is a LEFT JOIN,
    // so an item without stock there is still shown, with those columns null.
    q.setSql(QStringLiteral("SELECT I.id, P.idPedido, I.qtdItem, I.qtdEnviado, C.nmComponente, C.vlComponente, ILE.idItemLocal, "
                            "ILE.qtAtual, U.nmPessoa AS nmUsuario, F.nmFilial, ILE.nmLocalCompleto, ILE.flSemContagem, "
                            "O.idOrdemCompra, S.idItem, B.nnQtdDias, ") + kColunasDoContador +
             QStringLiteral(
                 "  FROM dbVelmira.pedido P"
                 "  JOIN dbVelmira.OrdemCompra_Pedido O ON O.idPedido = P.idPedido"
                 "  JOIN dbVelmira.item_pedido I ON I.idPedido = P.idPedido AND I.qtdRecebido IS NULL AND I.qtdEnviado IS NOT NULL"
                 "  JOIN segUsuario SU ON SU.idPessoa = P.idUsuarioPedido"
                 "  JOIN tbgPessoa U ON U.idPessoa = SU.idPessoa"
                 "  JOIN tbgFilial F ON F.idFilial = P.idFilial"
                 "  JOIN segVisibilidadeFilial V ON V.idFilial = F.idFilial AND V.idUsuario = :usuario"
                 "  JOIN floComponente C ON C.idComponente = I.idComponente"
                 "  JOIN floSubComponente S ON S.idComponente = C.idComponente"
                 "  LEFT JOIN vwItemLocal ILE ON ILE.idItem = S.idItem AND ILE.idLocal = I.idLocalMovimentoCaminhao") +
             contador("V.idUsuario") +
             QStringLiteral(" WHERE fnSomaDias(I.dtConfirmacaoMotorista, B.nnQtdDias) < :hoje"
                            " ORDER BY F.nmFilial, P.idPedido, C.nmComponente, I.id"));
    ligaUsuario(q, c, 8);
    // The start of today, not the current time; otherwise an item could enter the list in the
    // middle of its last day of grace.
    q.bind(QStringLiteral("hoje"), c.agora.date().startOfDay());
}

// Shared by kinds 5 and 6, whose rows both come from ordensDeServico, so a column added here must
// be selected there. It is initialised with the other globals of the program, and the table below
// copies it on its first call; that call must therefore not come from the initialiser of a global
// in another source file.
const std::vector<ColunaDePendencia> kColunasDeOS{
    {"OS", 80, campo("cdOS")},
    {"Dt. da OS", 100, data("dtOS", "dd/MM/yyyy")},
    {"Solicitante", 200, campo("nmSolicitante")},
    {"Falecido", 200, campo("nmFalecido")},
    {"Filial", 220, campo("nmFilial")},
};

}  // namespace

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference or pointers to its entries. In each entry, tipoAviso must match the number its monta
// function binds. Numbers need not be consecutive: after 6 comes 8. Designated initialisers must
// follow the order in which the members are declared, and a member left out, such as chave in the
// stock entry, takes its default.
const std::vector<DescricaoDePendencia>& DescricoesDePendencia() {
    static const std::vector<DescricaoDePendencia> descricoes{
        {.classe = "TfrmPendenciaTransferenciaEstoque",
         .tipoAviso = 1,
         .programa = "BRONDEL",
         .legenda = "Transferência de Estoque pendentes",
         .titulo = "TRANSFERÊNCIAS DE ESTOQUE",
         .mensagem = QRV_ACEITE("BRONDEL"),
         .mensagemDeProjeto = QRV_ACEITE_PROJETO("BRONDEL"),
         .fechamento = QRV_FECHAMENTO("BRONDEL", QRV_TRANSFERENCIAS),
         .colunas = {{"Dia", 100, data("dtMovimento", "dd/MM/yyyy HH:mm")},
                     {"Local", 250, campo("nmLocalCompleto")},
                     {"Item", 250, campo("nmItem")},
                     {"Tipo", 95, campo("Tipo")}},
         .aparaSubitens = true,
         .monta = estoque},
        {.classe = "TfrmPendenciaTransferenciaVeiculo",
         .tipoAviso = 2,
         .programa = "BRONDEL",
         .legenda = "Transferência de veículo pendentes",
         .titulo = "TRANSFERÊNCIAS DE VEÍCULO",
         .mensagem = QRV_ACEITE("BRONDEL"),
         .mensagemDeProjeto = QRV_ACEITE_PROJETO("BRONDEL"),
         .fechamento = QRV_FECHAMENTO("BRONDEL", QRV_TRANSFERENCIAS),
         .colunas = {{"Veículo", 100,
                      [](const Query& q) { return q.asString(QStringLiteral("nnVeiculo")) + QStringLiteral(" - ") +
                                                  q.asString(QStringLiteral("dsPlaca")); }},
                     {"Filial de Saída", 140, campo("FilialSaida")},
                     {"Filial de Entrada", 140, campo("FilialEntrada")},
                     {"Descrição", 200,
                      [](const Query& q) {
                          // A null description gives one space, not an empty string as in the
                          // other columns that test for null, so code that checks this cell for
                          // emptiness must take the space into account.
                          return q.isNull(QStringLiteral("dsTransferencia")) ? QStringLiteral(" ")
                                                                             : q.asString(QStringLiteral("dsTransferencia"));
                      }},
                     {"Data", 120, dataComoTexto("dtTransferencia")}},
         .chave = "idTransferencia",
         .monta = veiculos},
        {.classe = "TfrmPendenciaTransferenciaPatrimonio",
         .tipoAviso = 3,
         .programa = "BRONDEL",
         .legenda = "Transferência de Patrimônio pendentes",
         .titulo = "TRANSFERÊNCIAS DE PATRIMÔNIO",
         .mensagem = QRV_ACEITE("BRONDEL"),
         .mensagemDeProjeto = QRV_ACEITE_PROJETO("BRONDEL"),
         .fechamento = QRV_FECHAMENTO("BRONDEL", QRV_TRANSFERENCIAS),
         .colunas = {{"Descrição do Patrimônio", 150, campo("dsDescricao")},
                     {"Etiqueta", 70, campo("cdEtiqueta")},
                     {"Valor (R$)", 80, numeroSimples("vlValor")},
                     {"Local de Saída", 145, campo("Saida")},
                     {"Local de Entrada", 145, campo("Entrada")},
                     {"Data da Solicitação", 110, data("dtCadastro", "dd/MM/yyyy HH:mm"), Qt::AlignHCenter},
                     {"Usuário Solicitante", 150, campo("nmLogin")}},
         .chave = "idTransferencia",
         .monta = patrimonio},
        {.classe = "TfrmPendenciaTransferenciaFardamento",
         .tipoAviso = 4,
         .programa = "DIVEN",
         .legenda = "Transferência de Fardamento pendentes",
         .titulo = "TRANSFERÊNCIAS DE FARDAMENTO",
         .mensagem = QRV_ACEITE("DIVEN"),
         .mensagemDeProjeto = QRV_ACEITE_PROJETO("DIVEN"),
         .fechamento = QRV_FECHAMENTO("DIVEN", QRV_TRANSFERENCIAS),
         .colunas = {{"Funionário", 250, campo("nmFuncionario")},
                     {"Item", 250, campo("nmItem")},
                     {"Qtd. Solicitada", 85, campo("nnQtd")},
                     {"Qtd. Enviada", 75, campo("nnQtdEnviada")},
                     {"Medida", 0, campo("dsMedida")},
                     {"Solicitado", 80, data("dtCadastro", "dd/MM/yyyy")},
                     {"Enviado", 80, data("dtEnviada", "dd/MM/yyyy")},
                     {"Usuario Envia", 120, campo("nmUsuarioEnvia")},
                     {"Usuario Recebe", 120, campo("nmUsuarioRecebe")},
                     {"dt. Recebida", 80, data("dtRecebida", "dd/MM/yyyy")}},
         .chave = "idFardamentoSolicitacao",
         .aparaSubitens = true,
         .caixasDeMarcar = true,
         .monta = fardamento},
        {.classe = "TfrmPendenciaBaixaItensOS",
         .tipoAviso = 5,
         .programa = "BRONDEL",
         .legenda = "Baixa de Itens de OS pendentes",
         .titulo = "BAIXA DE ITENS DE OS PENDENTES",
         .mensagem = QRV_ACEITE("BRONDEL"),
         .mensagemDeProjeto = QRV_ACEITE_PROJETO("BRONDEL"),
         .fechamento = QRV_FECHAMENTO("BRONDEL", QRV_TRANSFERENCIAS),
         .colunas = kColunasDeOS,
         .chave = "idOS",
         .monta = baixaDeItensDeOS},
        {.classe = "TfrmPendenciaOSAbertas",
         .tipoAviso = 6,
         .programa = "LISVARO",
         .legenda = "Baixa de Itens de OS pendentes",
         .titulo = "OS ABERTAS PENDENTES",
         .mensagem = kOSAbertas,
         .mensagemDeProjeto = "Existem 1 OS com status ABERTA há mais de 5 dias. Acesse o LISVARO para alterar.",
         .fechamento = QRV_FECHAMENTO("LISVARO", "as alterações pendentes"),
         .colunas = kColunasDeOS,
         .chave = "idOS",
         .monta = osAbertas},
        {.classe = "TfrmPendenciapedidoFloricultura",
         .tipoAviso = 8,
         .programa = "AMBERIL",
         .legenda = "Pendência Recimento Pedido Floricultura",
         .titulo = "ITENS PENDENTES DE CONFIRMAÇÃO DE RECEBIMENTO",
         .mensagem = QRV_ACEITE("AMBERIL"),
         .mensagemDeProjeto = QRV_ACEITE_PROJETO("AMBERIL"),
         .fechamento = QRV_FECHAMENTO("AMBERIL", "o aceite dos Pedidos pendentes de aceite de recebimento"),
         .colunas = {{"Nº Pedido", 70, campo("idPedido")},
                     {"Filial", 230, campo("nmFilial")},
                     {"Item", 240, campo("nmComponente")},
                     {"Qtd. Solicitada", 85, campo("qtdItem")},
                     {"Qtd. Enviada", 85, campo("qtdEnviado")},
                     {"Solicitante", 250, campo("nmUsuario")}},
         .chave = "id",
         .aparaSubitens = true,
         .caixasDeMarcar = true,
         .monta = pedidosDaFloricultura},
    };
    return descricoes;
}

}  // namespace qrv::pendencias
