# shellcheck shell=bash
# Steps shared by the scripts that let Ardour judge the plug-ins. Sourced by
# them, not run.

# Ardour's configuration in the home folder $1, offering its Dummy engine,
# on which it runs headless with no sound card.
offer_dummy_engine() {
    mkdir -p "$1/.config/ardour7"
    cat >"$1/.config/ardour7/config" <<'EOF'
<?xml version="1.0" encoding="UTF-8"?>
<Ardour>
  <Config>
    <Option name="hide-dummy-backend" value="0"/>
  </Config>
</Ardour>
EOF
}
