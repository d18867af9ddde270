#!/usr/bin/env bash
# tools/check_layers.sh: fails when a source folder includes a folder above it or beside it.
# The layers (ARCHITECTURE.md), each with the folders its files may include:
#   engine      engine
#   platform    platform engine
#   core        core platform engine
#   characters  characters core platform engine
#   audio       audio core platform engine
#   gameplay    gameplay characters audio core platform engine
#   visuals     visuals gameplay characters audio core platform engine
#   meta        meta visuals gameplay characters audio core platform engine
#   editor      editor visuals gameplay characters audio core platform engine
#   app         everything
# tests/, bench/, fuzz/ and tools/ may include any layer.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
declare -A allowed=(
  [engine]="engine"
  [platform]="platform engine"
  [core]="core platform engine"
  [characters]="characters core platform engine"
  [audio]="audio core platform engine"
  [gameplay]="gameplay characters audio core platform engine"
  [visuals]="visuals gameplay characters audio core platform engine"
  [meta]="meta visuals gameplay characters audio core platform engine"
  [editor]="editor visuals gameplay characters audio core platform engine"
  [app]="app meta editor visuals gameplay characters audio core platform engine"
)
layers="${!allowed[*]}"
status=0
for layer in $layers; do
  [ -d "$root/$layer" ] || continue
  # Every quoted include naming a top-level folder: file:line:#include "folder/...".
  while IFS= read -r hit; do
    [ -n "$hit" ] || continue
    target="$(sed -E 's/.*#[[:space:]]*include[[:space:]]*"([^/"]+)\/.*/\1/' <<<"$hit")"
    case " $layers " in *" $target "*) ;; *) continue ;; esac  # not a layer (a local or third-party path)
    case " ${allowed[$layer]} " in
      *" $target "*) ;;
      *) echo "layers: ${hit#"$root/"}: $layer may not include $target/" >&2; status=1 ;;
    esac
  done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^/"]+/' "$root/$layer" \
             --include='*.h' --include='*.hpp' --include='*.cpp' --include='*.inl' || true)
done
if [ $status -eq 0 ]; then echo "layers: no file includes a layer above or beside its own"; fi
exit $status
