#pragma once
// A database with the initial company, branch and administrator, and helpers that add users,
// employees, schedules and vacations for the login tests.
#include "app/login/uPrimeiraExecucao.h"
#include "app/login/uSenha.h"
#include "platform/db/Query.h"
#include "support/TesteComBanco.h"

class BaseLogin : public TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        // Each test has its own settings file, beside its database.
        local->Ini = std::make_unique<qrv::IniFile>(banco->pasta() + "/Config.ini");
        qrv::login::CriaDadosIniciais(con(), "admin", "Admin#2024");
        idFilial = valor("SELECT MIN(idFilial) FROM tbgFilial").toInt();
        defineAgora(QDateTime(QDate(2024, 3, 13), QTime(10, 0)));  // a Wednesday
    }

    void exec(const QString& sql, const QVariantMap& params = {}) {
        qrv::db::Query q(con());
        q.setSql(sql);
        q.bind(params);
        q.exec();
    }

    // A user of the initial branch; a null senha leaves the row without digest.
    int criaUsuario(const QString& login, const QVariant& senha, const QString& nome = "Fulano de Tal") {
        exec("INSERT INTO tbgPessoa (nmPessoa, flPessoaFisica) VALUES (:n, 1)", {{"n", nome}});
        const int id = valor("SELECT MAX(idPessoa) FROM tbgPessoa").toInt();
        exec("INSERT INTO tbgPessoaFisica (idPessoa, cdCPF) VALUES (:p, '12345678909')", {{"p", id}});
        exec("INSERT INTO segUsuario (idPessoa, nmLogin, dsSenha, idFilial) VALUES (:p, :l, :s, :f)",
             {{"p", id}, {"l", login}, {"s", senha.isNull() ? QVariant() : QVariant(qrv::login::GerarMD5(senha.toString()))},
              {"f", idFilial}});
        exec("INSERT INTO segVisibilidadeFilial (idUsuario, idFilial) VALUES (:p, :f)", {{"p", id}, {"f", idFilial}});
        return id;
    }

    int criaFilial(const QString& nome) {
        exec("INSERT INTO tbgFilial (nmFilial, idEmpresa, idFilialAdministrativa, flDesativada) "
             "SELECT :n, idEmpresa, :adm, 0 FROM tbgFilial WHERE idFilial = :f",
             {{"n", nome}, {"adm", idFilial}, {"f", idFilial}});
        return valor("SELECT MAX(idFilial) FROM tbgFilial").toInt();
    }

    // An employee linked to the user, with a career in a job that may require a schedule.
    int vinculaFuncionario(int idUsuario, const QVariant& idHorario, bool exigeHorario) {
        exec("INSERT INTO dbFolha.folCargo (nmCargo, flExigeHorarioExpediente) VALUES ('Atendente', :e)",
             {{"e", exigeHorario ? 1 : 0}});
        const int cargo = valor("SELECT MAX(idCargo) FROM dbFolha.folCargo").toInt();
        exec("INSERT INTO dbFolha.folFuncionario (nmFuncionario, idUsuario, idHorarioDeTrabalho) VALUES ('F', :u, :h)",
             {{"u", idUsuario}, {"h", idHorario}});
        const int func = valor("SELECT MAX(idFuncionario) FROM dbFolha.folFuncionario").toInt();
        exec("INSERT INTO dbFolha.folCarreira (idFuncionario, idCargo, idCargoNivel, idFilial, dtInicio) "
             "VALUES (:f, :c, 3, :fi, :d)",
             {{"f", func}, {"c", cargo}, {"fi", idFilial}, {"d", QDateTime(QDate(2020, 1, 1), QTime(0, 0))}});
        return func;
    }

    // A schedule working on Wednesdays from inicio to fim.
    int criaHorarioQuarta(const QString& inicio, const QString& fim) {
        exec("INSERT INTO tbgHorarioDeTrabalho (nmHorarioDeTrabalho, flQuarta, dsHoraIniQuarta, dsHoraFimQuarta) "
             "VALUES ('Comercial', 1, :i, :f)", {{"i", inicio}, {"f", fim}});
        return valor("SELECT MAX(idHorarioDeTrabalho) FROM tbgHorarioDeTrabalho").toInt();
    }

    int idFilial = 0;
};
