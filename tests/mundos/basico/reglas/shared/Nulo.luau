-- Returns nothing, so every require loads it again.
workspace:SetAttribute("nulos", (workspace:GetAttribute("nulos") or 0) + 1)
return nil
