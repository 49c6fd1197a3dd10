// TGeral: the login procedure and the user's set-up.
#include "app/Geral.h"

#include "app/GeralConsultas.h"
#include "app/login/uSenha.h"
#include "app/uDM.h"

#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"

#include <QRegularExpression>
#include <stdexcept>

using qrv::db::Query;
using qrv::login::GerarMD5;

namespace {

// Stamps a refused attempt on the user row.
void registraTentativa(int idPessoa, const QDateTime& agora) {
    // Takes the caller's time instead of reading its own, so the stamp matches the moment the
    // refusal was judged against.
    Query q(DM->ADOConnection1);
    q.setSql(QStringLiteral("UPDATE segUsuario SET dtTentativaLogin = :agora WHERE idPessoa = :id"));
    q.bind("agora", agora).bind("id", idPessoa).exec();
}

// A day's time text ("08:00"); the default when it holds no digit.
QTime horaDoDia(const QString& texto, const QTime& padrao) {
    static const QRegularExpression digito(QStringLiteral("[0-9]"));
    // A blank input mask such as "  :  " holds no digit and gives the default, not an error.
    if (!texto.contains(digito)) return padrao;
    const QStringList partes = texto.trimmed().split(':');
    // A text without a colon is an hour alone: okM starts true and "8" becomes 08:00. With "08:30"
    // there are two parts and okM depends on the minutes' conversion.
    bool okH = false, okM = partes.size() < 2;
    const int h = partes.value(0).trimmed().toInt(&okH);
    const int m = partes.size() < 2 ? 0 : partes.value(1).trimmed().toInt(&okM);
    const QTime t(h, m);
    // "24:00" converts to numbers but QTime(24, 0) is invalid, so it throws. Three parts pass,
    // with the seconds dropped: "08:00:30" gives 08:00. During a login the exception ends in
    // Fazer_Login's handler, which shows the text and refuses the access.
    if (!okH || !okM || partes.size() > 3 || !t.isValid())
        throw std::runtime_error(QStringLiteral("'%1' não é um horário válido").arg(texto).toStdString());
    return t;
}

// Weekday names of the schedule's columns, Sunday first.
const char* const kDias[] = {"Domingo", "Segunda", "Terca", "Quarta", "Quinta", "Sexta", "Sabado"};

}  // namespace

// Runs the checks in a fixed order: user table filled, vacation return, login found, digest,
// deactivation, password expiry, employee link, schedule. The first one that fails shows its
// message and returns false; database and standard exceptions are caught here and also end as
// false.
bool TGeral::Fazer_Login(const QString& Login, const QString& Senha, int idFilial) {
    // Cleared before the first check, so each early return leaves the user logged out, even when
    // an earlier login had succeeded.
    Logado = false;
    if (Login.isEmpty() || Senha.isEmpty()) return false;
    try {
        nmLogin = Login;
        dsSenha = Senha;
        const QString digest = GerarMD5(Senha);
        // One reading of the time serves the vacation, deactivation and expiry tests and the
        // stamps, so they cannot disagree within a login.
        const QDateTime agora = DataServidor();

        // Two queries are needed because the user row open in qry is read until the session fields
        // are filled; running the updates through qry would replace that row.
        Query qry(DM->ADOConnection1);
        Query grava(DM->ADOConnection1);

        qry.setSql(QStringLiteral("SELECT COUNT(*) AS QTD FROM segUsuario"));
        qry.open();
        if (qry.asInteger("QTD") == 0) {
            MSG_OK(QStringLiteral("AINDA NÃO EXISTEM USUÁRIOS CADASTRADOS NO SISTEMA!\r\rO programa será encerrado."), false);
            return false;
        }

        // A vacation that ends today or has ended brings the user back.
        qry.setSql(QStringLiteral("SELECT idPessoa, idFerias, dtFimFerias FROM vwUsuarioDesativadoFerias\n"
                                  " WHERE flInativo = 0 AND nmLogin = :login ORDER BY idFerias DESC LIMIT 1"));
        qry.bind("login", Login).open();
        // Compares dates without the time: a vacation ending on 10/03 is over from 00:00 of 10/03.
        // This block has to run before the user is selected, because that select reads the
        // dtInativo cleared here.
        if (!qry.eof() && agora.date() >= qry.asDate("dtFimFerias")) {
            grava.setSql(QStringLiteral("UPDATE segUsuario SET dtInativo = NULL WHERE idPessoa = :id"));
            grava.bind("id", qry.asInteger("idPessoa")).exec();
            grava.setSql(QStringLiteral("UPDATE dbFolha.folFerias SET flInativo = 1 WHERE idFerias = :id"));
            grava.bind("id", qry.asInteger("idFerias")).exec();
        }

        // The LEFT JOINs keep the user's row when the branch, the employee or the parameter is
        // missing, so those cases can be told apart below by null columns. COALESCE prefers the
        // branch passed in: idFilial 7 joins branch 7, while 0 is bound as Null and joins the
        // user's own branch.
        qry.setSql(QStringLiteral(
            "SELECT P.idPessoa, P.nmPessoa, U.dtInativo, U.dtVencimentoSenha, F.idFilialAdministrativa, F.idFilial,\n"
            "       U.nmLogin, U.dsSenha, U.flBurlaLimiteHorarioExpediente, U.idDepartamento, F.nmFilial,\n"
            "       COALESCE(formatarCPF(P.cdCPF), '') AS cdCPF, FL.idFuncionario, FL.idCargo, FL.idCargoNivel,\n"
            "       FL.flExigeHorarioExpediente, FL.idHorarioDeTrabalho, CP.vlBoolean AS flExigeFuncionario\n"
            "  FROM segUsuario U\n"
            "  JOIN vwPessoa P ON U.idPessoa = P.idPessoa\n"
            "  LEFT JOIN tbgFilial F ON F.idFilial = COALESCE(:filial, U.idFilial)\n"
            "  LEFT JOIN dbFolha.vwUltimaCarreiraFuncionario FL ON FL.idUsuario = U.idPessoa\n"
            "  LEFT JOIN cntParametro CP ON CP.idParametro = 8915\n"
            " WHERE U.nmLogin = :login"));
        qry.bind("login", Login).bind("filial", idFilial > 0 ? QVariant(idFilial) : QVariant()).open();
        if (qry.eof()) {
            // The same text as for a wrong password, so the message does not tell whether the
            // login exists.
            MSG_OK(QStringLiteral("Login ou senha inválido!"), true);
            return false;
        }
        const int idPessoa = qry.asInteger("idPessoa");

        // A user without a stored digest cannot log in.
        const QString guardada = qry.asString("dsSenha").trimmed();
        // Just the stored digest is upper-cased, so the comparison relies on GerarMD5 returning
        // upper-case letters.
        if (guardada.isEmpty() || guardada.toUpper() != digest) {
            registraTentativa(idPessoa, agora);
            MSG_OK(QStringLiteral("Login ou senha inválido!"), true);
            return false;
        }

        const QDateTime inativo = qry.asDateTime("dtInativo");
        // A deactivation date still in the future does not block the user yet.
        if (inativo.isValid() && inativo <= agora) {
            registraTentativa(idPessoa, agora);
            MSG_OK(QStringLiteral("USUÁRIO '") + Login.toUpper() + QStringLiteral("' DESATIVADO A PARTIR DO DIA ") +
                       inativo.toString(QStringLiteral("dd/MM/yyyy")) +
                       QStringLiteral("\r\rSem premissão para acessar o programa."),
                   true);
            return false;
        }

        grava.setSql(QStringLiteral("UPDATE segUsuario SET dtUltimoAcesso = :agora WHERE idPessoa = :id"));
        grava.bind("agora", agora).bind("id", idPessoa).exec();
        // Must be set before GravaConexao, which sends idUsuario to the procedure.
        idUsuario = idPessoa;
        GravaConexao();

        const QDateTime vencimento = qry.asDateTime("dtVencimentoSenha");
        if (vencimento.isValid() && vencimento <= agora) {
            MSG_OK(QStringLiteral("ATENÇÃO! SUA SENHA EXPIROU!\r\rPara poder acessar o programa é OBRIGATÓRIO alterar "
                                  "a senha.\r\rEsta é apenas uma medida de segurança."),
                   false);
            idUsuario = idPessoa;
            QString nova;
            if (!AlteraSenha(nova)) {
                MSG_OK(QStringLiteral("Como a senha não foi alterada, o acesso ao sistema não será permitido."), true);
                return false;
            }
            // ConfereSenhaDoLogin compares with dsSenha, so it has to follow the change.
            dsSenha = nova;
        }

        // A null idFuncionario means that the LEFT JOIN found no employee for this user.
        if (qry.asFlag("flExigeFuncionario") && qry.isNull("idFuncionario")) {
            MSG_OK(QStringLiteral("ATENÇÃO!\r\rUSUÁRIO SEM VÍNCULO NO DIVEN.\r\rEntre em contato com o Gestor."), false);
            return false;
        }

        // This flag waives both the check for a missing schedule and, further down, the day's
        // limits.
        const bool burlaHorario = qry.asFlag("flBurlaLimiteHorarioExpediente");
        if (!burlaHorario && qry.asFlag("flExigeHorarioExpediente") && qry.isNull("idHorarioDeTrabalho")) {
            MSG_OK(QStringLiteral("ATENÇÃO!\r\rUSUÁRIO SEM HORÁRIO DE EXPEDIENTE DEFINIDO.\r\rEntre em contato com o Gestor."),
                   false);
            return false;
        }

        Nome = qry.asString("nmPessoa").trimmed();
        idUsuario = idPessoa;
        // The joined branch: the one chosen at login, or the user's own when none was given.
        idLocal = qry.asInteger("idFilial");
        idFilialAdministrativaUsuario = qry.asInteger("idFilialAdministrativa");
        idFilialUsuario = idLocal;
        nmFilial = qry.asString("nmFilial").trimmed();
        CPF = qry.asString("cdCPF").trimmed();
        idDepartamento = qry.asInteger("idDepartamento");
        idFuncionarioLogado = qry.asInteger("idFuncionario");
        idCargoFuncionario = qry.asInteger("idCargo");
        idCargoNivelFuncionario = qry.asInteger("idCargoNivel");
        // Set before the working hours are read; if that reading throws, the end of the method
        // sets it back to false.
        Logado = true;

        // Today's working hours.
        Query horario(DM->ADOConnection1);
        horario.setSql(QStringLiteral("SELECT H.* FROM tbgHorarioDeTrabalho H\n"
                                      "  JOIN dbFolha.folFuncionario F ON F.idHorarioDeTrabalho = H.idHorarioDeTrabalho\n"
                                      " WHERE F.idFuncionario = :id"));
        horario.bind("id", idFuncionarioLogado).open();
        // Read again because the dialogs above may have held the login for some time, even past
        // midnight.
        dtServidor = DataServidor();
        const QDate hoje = dtServidor.date();
        // The whole day is the starting value. It stays for a user without a schedule, for one
        // exempt from it and for a weekday whose flag is off; DiaComRegraDefinida tells these from
        // a day with limits.
        DataHoraInicioExpediente = QDateTime(hoje, QTime(0, 0, 0));
        DataHoraFimExpediente = QDateTime(hoje, QTime(23, 59, 59));
        DiaComRegraDefinida = false;
        FuncionarioTemHorario = !horario.eof() && !burlaHorario;
        if (FuncionarioTemHorario) {
            // Qt numbers Monday 1 to Sunday 7, so 7 % 7 = 0 picks "Domingo" and Wednesday, 3,
            // picks "Quarta". The name completes the columns: dsHoraIniQuarta, dsHoraFimQuarta,
            // flQuarta.
            const QString dia = QLatin1String(kDias[hoje.dayOfWeek() % 7]);
            const QTime inicio = horaDoDia(horario.asString("dsHoraIni" + dia), QTime(0, 0));
            const QTime fim = horaDoDia(horario.asString("dsHoraFim" + dia), QTime(23, 59));
            if (horario.asFlag("fl" + dia)) {
                DataHoraInicioExpediente = QDateTime(hoje, inicio);
                DataHoraFimExpediente = QDateTime(hoje, fim);
                DiaComRegraDefinida = true;
            }
        }
        return true;
    } catch (const qrv::db::DbError& e) {
        MSG_OK(QStringLiteral("ACONTECEU UM ERRO INESPERADO. Mensagem de erro:\r\r") + e.message(), true);
    } catch (const std::exception& e) {
        // The text from horaDoDia was encoded by toStdString as UTF-8, hence fromUtf8 to keep its
        // accents.
        MSG_OK(QStringLiteral("ACONTECEU UM ERRO INESPERADO. Mensagem de erro:\r\r") + QString::fromUtf8(e.what()), true);
    }
    Logado = false;
    return false;
}

// Case-sensitive comparison with the text kept by the login, without a database query. While none
// is kept the answer is false, even for an empty Senha.
bool TGeral::ConfereSenhaDoLogin(const QString& Senha) const { return !dsSenha.isEmpty() && Senha == dsSenha; }

// Reads its values from the object, so idUsuario and nmLogin must already hold the user who is
// entering. An exception here passes to Fazer_Login and makes the login fail.
void TGeral::GravaConexao() {
    qrv::db::StoredProc sp(DM->ADOConnection1, QStringLiteral("SPIsegConexao"));
    sp.setValue("@idPessoa", idUsuario);
    sp.setValue("@nmLogin", nmLogin);
    sp.setValue("@nmSistema", nmSistema);
    sp.setValue("@nnVersao", Versao);
    sp.execProc();
}
