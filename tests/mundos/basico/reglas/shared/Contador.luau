-- Counts its own loads on the Workspace, to show that require runs a module once.
workspace:SetAttribute("cargas", (workspace:GetAttribute("cargas") or 0) + 1)
return { nombre = script.Name }
