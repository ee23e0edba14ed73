-- The engine's own tables. Passwords are kept only as Argon2id hashes (the
-- salt inside HASH, SALT empty); older files hold salted SHA-256 hashes.

CREATE TABLE ENGINE_ACCOUNT (
  USER_NAME  TEXT NOT NULL PRIMARY KEY,
  SALT       TEXT NOT NULL,
  HASH       TEXT NOT NULL
);

CREATE TABLE ENGINE_ROLE (
  ROLE_NAME  TEXT NOT NULL PRIMARY KEY,
  SALT       TEXT NOT NULL,
  HASH       TEXT NOT NULL
);

-- Engine settings by name (SYSDATE_OFFSET_SECONDS).
CREATE TABLE ENGINE_SETTING (
  NAME       TEXT NOT NULL PRIMARY KEY,
  VALUE      TEXT
);

CREATE TABLE DUAL (
  DUMMY      VARCHAR2(1)
);
INSERT INTO DUAL (DUMMY) VALUES ('X');
