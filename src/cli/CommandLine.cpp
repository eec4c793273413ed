// The command-line companions (export, check, repair, pack) over the table engine, without the framework.
